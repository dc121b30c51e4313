// The picture and palette showpaint leaves for the next program of a show.
#pragma once

#include <array>
#include <cstdint>

inline std::uint8_t showPixel(int x, int y) { return static_cast<std::uint8_t>((x + 3 * y) & 0xFF); }

// 6-bit red, green, blue of entry i: no two entries alike, none the VGA's default.
inline std::array<std::uint8_t, 3> showColour(int i)
{
    return {static_cast<std::uint8_t>(i % 64), static_cast<std::uint8_t>(63 - i % 64), static_cast<std::uint8_t>(i / 4)};
}
