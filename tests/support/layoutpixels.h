// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QColor>
#include <QLine>
#include <QList>
#include <QPoint>
#include <QRect>
#include <array>
#include <tuple>

// Where the window's controls must land, in device-independent pixels at 96
// dpi: the tests' own statement of the layout, written out once.
namespace kormeth::testing::pixels {

// The colours the window paints with in the usual scheme.
inline constexpr QRgb White = 0xffffffff;
inline constexpr QRgb Blue = 0xff0000ff;
inline constexpr QRgb Red = 0xffff0000;
inline constexpr QRgb Black = 0xff000000;

inline constexpr QRect Form1Restored{184, 109, 992, 615};
inline constexpr QRect Text1{88, 416, 481, 113};
inline constexpr QRect Command1{752, 400, 209, 81};
inline constexpr QRect Command2{752, 536, 209, 81};

// Shape1 to Shape12.
inline constexpr std::array<QRect, 12> Shapes{{
    {32, 224, 73, 65},
    {112, 168, 73, 65},
    {192, 120, 73, 65},
    {280, 88, 73, 65},
    {368, 64, 73, 65},
    {456, 48, 73, 65},
    {552, 32, 73, 65},
    {640, 48, 73, 65},
    {728, 72, 73, 65},
    {808, 104, 73, 65},
    {904, 128, 73, 65},
    {984, 168, 73, 65},
}};

// Line1 to Line7, from the first pixel to one past the last, each 3 pixels
// thick around its row.
inline constexpr std::array<QLine, 7> Lines{{
    {40, 320, 104, 320},
    {120, 256, 184, 256},
    {200, 216, 264, 216},
    {288, 176, 352, 176},
    {368, 152, 432, 152},
    {904, 216, 968, 216},
    {984, 256, 1048, 256},
}};

constexpr QRect shape(int light)
{
    return Shapes[static_cast<std::size_t>(light - 1)];
}

// A light's circle is 65 pixels across, centred in its 73-pixel box, with a
// 3-pixel border inside it.
constexpr QPoint centreOf(QRect box)
{
    return box.topLeft() + QPoint(36, 32);
}

// The pixel in the middle of a light's border at its top, `depth` rows in:
// rows 0 to 2 are border, from row 3 on is inside.
constexpr QPoint ringTop(QRect box, int depth = 1)
{
    return box.topLeft() + QPoint(36, depth);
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
        expected.append({name + " ring", ringTop(box), light >= 6 && light <= 10 ? Blue : White});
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
