// The closing message and credits, drawn black on the white screen. The
// credit names are three syllables with a space between each, so that with
// 10 pixels a syllable and 6 a space they start at x 150, 152 and 152.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "demobase/johab.h"

struct ClosingText {
    std::int16_t x;
    std::int16_t y;
    std::span<const std::uint8_t> text;
};

inline constexpr std::array<ClosingText, 6> closingTexts{{
    {20, 10, johab::text<"지금까지 '그지같은 데모' 였습니다. 보아 주셔서">},
    {20, 30, johab::text<"감사 합니다.">},
    {80, 100, johab::text<"프로그램     한 가 람">},
    {80, 120, johab::text<"그래픽       나 한 별">},
    {80, 140, johab::text<"            윤 다 솜">},
    {100, 180, johab::text<"8 초만 기다리세요">},
}};
