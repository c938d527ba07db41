// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "lightcolour.h"

#include <QFont>
#include <QLine>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <array>

// The window's fixed layout, in twips (1/1440 inch) as it was designed, and
// converted once to device-independent pixels; Qt scales those for the screen.
namespace kormeth::layout {

inline constexpr int TwipsPerPixel = 15;

constexpr int toPixels(int twips)
{
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

struct TwipRect
{
    int left;
    int top;
    int width;
    int height;

    constexpr QRect toPixels() const
    {
        return {layout::toPixels(left), layout::toPixels(top), layout::toPixels(width),
                layout::toPixels(height)};
    }
};

// Fixed colours, and the two system colours, resolved against the palette
// when painted so that a colour scheme change is followed.
enum class LayoutColour
{
    White,
    Blue,
    Red,
    WindowBackground,
    WindowText,
};

// What a light shows once the run has switched it: lit, it is red; unlit,
// it takes the window background, whatever it was designed with.
inline constexpr LayoutColour LitFill = LayoutColour::Red;
inline constexpr LayoutColour UnlitFill = LayoutColour::WindowBackground;

struct FontLayout
{
    const char* family;
    double pointSize;

    // Normal weight, upright, not underlined: the face alone sets the look.
    QFont toFont() const
    {
        QFont font(QString::fromUtf8(family));
        font.setPointSizeF(pointSize);
        font.setWeight(QFont::Normal);
        font.setItalic(false);
        font.setUnderline(false);
        return font;
    }
};

struct WindowLayout
{
    const char* objectName;
    const char* caption;
    LayoutColour background;
    TwipRect restoredClientArea;
    FontLayout font;
};

struct ControlLayout
{
    const char* objectName;
    TwipRect box;
    const char* text;
    FontLayout font;
};

// Every light's box; the circle is as wide as its smaller side.
inline constexpr int ShapeWidthTwips = 1095;
inline constexpr int ShapeHeightTwips = 975;

struct ShapeLayout
{
    const char* objectName;
    LightId light;
    int left;
    int top;
    LayoutColour border;
    LayoutColour fill;

    constexpr QRect toPixels() const
    {
        return TwipRect{left, top, ShapeWidthTwips, ShapeHeightTwips}.toPixels();
    }
};

struct LineLayout
{
    const char* objectName;
    int x1;
    int y1;
    int x2;
    int y2;

    constexpr QLine toPixels() const
    {
        return {layout::toPixels(x1), layout::toPixels(y1), layout::toPixels(x2),
                layout::toPixels(y2)};
    }
};

inline constexpr WindowLayout Form1{
    "Form1", "Kormeth", LayoutColour::White, {2760, 1635, 14880, 9225}, {"宋体", 21.75}};

inline constexpr ControlLayout Text1{"Text1", {1320, 6240, 7215, 1695}, "", {"微软雅黑", 26.25}};
inline constexpr ControlLayout Command1{
    "Command1", {11280, 6000, 3135, 1215}, "启  动", {"华文琥珀", 36.0}};
inline constexpr ControlLayout Command2{
    "Command2", {11280, 8040, 3135, 1215}, "计时结束", {"华文琥珀", 36.0}};

inline constexpr const char* Timer1Name = "Timer1";

inline constexpr int ShapeBorderPixels = 3;
inline constexpr int LineWidthPixels = 3;
inline constexpr LayoutColour LineColour = LayoutColour::WindowText;

using enum LayoutColour;

inline constexpr std::array<ShapeLayout, 12> Shapes{{
    {"Shape1", 1, 480, 3360, White, White},
    {"Shape2", 2, 1680, 2520, White, White},
    {"Shape3", 3, 2880, 1800, White, White},
    {"Shape4", 4, 4200, 1320, White, WindowBackground},
    {"Shape5", 5, 5520, 960, White, White},
    {"Shape6", 6, 6840, 720, Blue, WindowBackground},
    {"Shape7", 7, 8280, 480, Blue, WindowBackground},
    {"Shape8", 8, 9600, 720, Blue, WindowBackground},
    {"Shape9", 9, 10920, 1080, Blue, WindowBackground},
    {"Shape10", 10, 12120, 1560, Blue, WindowBackground},
    {"Shape11", 11, 13560, 1920, White, WindowBackground},
    {"Shape12", 12, 14760, 2520, White, WindowBackground},
}};

inline constexpr std::array<LineLayout, 7> Lines{{
    {"Line1", 600, 4800, 1560, 4800},
    {"Line2", 1800, 3840, 2760, 3840},
    {"Line3", 3000, 3240, 3960, 3240},
    {"Line4", 4320, 2640, 5280, 2640},
    {"Line5", 5520, 2280, 6480, 2280},
    {"Line6", 13560, 3240, 14520, 3240},
    {"Line7", 14760, 3840, 15720, 3840},
}};
// MarkerLine draws level lines only.
static_assert(std::ranges::all_of(Lines,
                                  [](const LineLayout& line) { return line.y1 == line.y2; }));

} // namespace kormeth::layout
