// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "formpixels.h"
#include "gameoracle.h"

#include <QByteArray>
#include <QColor>
#include <QLine>
#include <QList>
#include <QPoint>
#include <QRect>
#include <array>
#include <cstdint>
#include <tuple>

// The layout of formpixels.h in Qt's types, for the Qt tests.
namespace kormeth::testing::pixels {

constexpr QRgb opaque(std::uint32_t rgb)
{
    return 0xff000000U | rgb;
}

// The colours the window paints with in the usual scheme.
inline constexpr QRgb White = opaque(form::White);
inline constexpr QRgb Blue = opaque(form::Blue);
inline constexpr QRgb Red = opaque(form::Red);
inline constexpr QRgb Black = opaque(form::Black);

// Whether a pixel on an anti-aliased edge is mostly the given colour: each
// channel within a third of the way to its opposite.
constexpr bool isMostly(QRgb pixel, QRgb colour)
{
    const auto within = [](int channel, int target) {
        return (channel - target) * 3 < 256 && (target - channel) * 3 < 256;
    };
    return within(qRed(pixel), qRed(colour)) && within(qGreen(pixel), qGreen(colour)) &&
           within(qBlue(pixel), qBlue(colour));
}

constexpr QPoint toPoint(form::Spot spot)
{
    return {spot.x, spot.y};
}

constexpr QRect toRect(form::Box box)
{
    return {box.x, box.y, box.width, box.height};
}

constexpr QLine toLine(form::Stroke stroke)
{
    return {stroke.x1, stroke.y1, stroke.x2, stroke.y2};
}

inline constexpr QRect Form1Restored = toRect(form::Form1Restored);
inline constexpr QRect Text1 = toRect(form::Text1);
inline constexpr QRect Command1 = toRect(form::Command1);
inline constexpr QRect Command2 = toRect(form::Command2);

// Shape1 to Shape12, and Line1 to Line7 from the first pixel to one past the
// last.
inline constexpr std::array<QRect, 12> Shapes = [] {
    std::array<QRect, 12> boxes{};
    for (std::size_t index = 0; index < boxes.size(); ++index) {
        boxes[index] = toRect(form::Shapes[index]);
    }
    return boxes;
}();
inline constexpr std::array<QLine, 7> Lines = [] {
    std::array<QLine, 7> lines{};
    for (std::size_t index = 0; index < lines.size(); ++index) {
        lines[index] = toLine(form::Lines[index]);
    }
    return lines;
}();

constexpr QRect shape(int light)
{
    return toRect(form::shape(light));
}

constexpr QPoint centreOf(QRect box)
{
    return toPoint(form::centreOf({box.x(), box.y(), box.width(), box.height()}));
}

constexpr QPoint ringTop(QRect box, int depth = 1)
{
    return toPoint(form::ringTop({box.x(), box.y(), box.width(), box.height()}, depth));
}

// What the restored window shows before any run, as (name, point, colour):
// every light's centre and ring top, every line and the row above it, and
// Text1, as far as they fall inside the restored window.
inline QList<std::tuple<QByteArray, QPoint, QRgb>> restoredWindowPixels()
{
    QList<std::tuple<QByteArray, QPoint, QRgb>> expected;
    for (int light = 1; light <= 12; ++light) {
        const QRect box = shape(light);
        const QByteArray name = "Shape" + QByteArray::number(light);
        if (box.right() >= Form1Restored.width()) {
            continue; // past the restored window's edge
        }
        expected.append({name + " centre", centreOf(box), White});
        expected.append(
            {name + " ring", ringTop(box), oracle::isSilentLight(light) ? Blue : White});
    }
    for (std::size_t index = 0; index < Lines.size(); ++index) {
        const QLine& line = Lines[index];
        if (line.x2() > Form1Restored.width()) {
            continue;
        }
        const QByteArray name = "Line" + QByteArray::number(static_cast<int>(index) + 1);
        expected.append({name + " middle", line.center(), Black});
        expected.append({name + " above", line.center() - QPoint(0, 2), White});
    }
    expected.append({"Text1, borderless and empty", Text1.topLeft() + QPoint(2, 2), White});
    return expected;
}

} // namespace kormeth::testing::pixels
