// One axis of the view position: the origin tile `o` and the pixel offset
// `m` (0..19) inside it. The two variants of scrollx/scrolly apply these to
// (xo, xm) and (yo, ym).
#pragma once

#include <cstdint>

// Around a ring of `tiles` tiles: the position becomes (old + d) modulo
// 20*tiles for any |d| < 20*tiles.
inline void wrapScroll(std::int16_t& o, std::int16_t& m, std::int16_t d, std::int16_t tiles)
{
    m = static_cast<std::int16_t>(m + d % 20);
    o = static_cast<std::int16_t>(o + d / 20);
    if (m < 0) {
        m = static_cast<std::int16_t>(m + 20);
        --o;
    }
    if (m > 19) {
        m = static_cast<std::int16_t>(m - 20);
        ++o;
    }
    if (o < 0) o = static_cast<std::int16_t>(o + tiles);
    if (o >= tiles) o = static_cast<std::int16_t>(o - tiles);
}

// Between 0 and tile `last`: for |d| <= 20 the position becomes old + d,
// held at 0 and at 20*last + 19.
inline void stopScroll(std::int16_t& o, std::int16_t& m, std::int16_t d, std::int16_t last)
{
    m = static_cast<std::int16_t>(m + d);
    if (m < 0) {
        if (o > 0) {
            m = static_cast<std::int16_t>(m + 20);
            --o;
        } else {
            m = 0;
        }
    }
    if (m > 19) {
        if (o < last) {
            m = static_cast<std::int16_t>(m - 20);
            ++o;
        } else {
            m = 19;
        }
    }
}
