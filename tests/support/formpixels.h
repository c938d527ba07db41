// SPDX-FileCopyrightText: 2026 The Kormeth developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Where the window's controls must land, in device-independent pixels at 96
// dpi from the client area's corner: the tests' own statement of the layout,
// written out once in plain integers, so that the benchmark, which has no
// Qt, reads the same table as the Qt tests.
namespace kormeth::testing::form {

struct Spot
{
    int x;
    int y;
};

struct Box
{
    int x;
    int y;
    int width;
    int height;

    constexpr Spot centre() const { return {x + width / 2, y + height / 2}; }
};

// From the first pixel of a row to one past the last.
struct Stroke
{
    int x1;
    int y1;
    int x2;
    int y2;

    constexpr Spot middle() const { return {(x1 + x2) / 2, (y1 + y2) / 2}; }
};

// The colours the window paints with in the usual scheme, as 0xRRGGBB.
inline constexpr std::uint32_t White = 0xffffff;
inline constexpr std::uint32_t Blue = 0x0000ff;
inline constexpr std::uint32_t Red = 0xff0000;
inline constexpr std::uint32_t Black = 0x000000;

// The restored window's client area on the screen.
inline constexpr Box Form1Restored{184, 109, 992, 615};
inline constexpr Box Text1{88, 416, 481, 113};
inline constexpr Box Command1{752, 400, 209, 81};
inline constexpr Box Command2{752, 536, 209, 81};

// Shape1 to Shape12.
inline constexpr std::array<Box, 12> Shapes{{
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

// Line1 to Line7, each 3 pixels thick around its row.
inline constexpr std::array<Stroke, 7> Lines{{
    {40, 320, 104, 320},
    {120, 256, 184, 256},
    {200, 216, 264, 216},
    {288, 176, 352, 176},
    {368, 152, 432, 152},
    {904, 216, 968, 216},
    {984, 256, 1048, 256},
}};

constexpr Box shape(int light)
{
    return Shapes[static_cast<std::size_t>(light - 1)];
}

// A light's circle is 65 pixels across, centred in its 73-pixel box, with a
// 3-pixel border inside it.
constexpr Spot centreOf(Box box)
{
    return {box.x + 36, box.y + 32};
}

// The pixel in the middle of a light's border at its top, `depth` rows in:
// rows 0 to 2 are border, from row 3 on is inside.
constexpr Spot ringTop(Box box, int depth = 1)
{
    return {box.x + 36, box.y + depth};
}

} // namespace kormeth::testing::form
