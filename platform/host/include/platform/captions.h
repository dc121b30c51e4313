// English captions for the Korean lines the programs draw: the hosts show,
// outside the PC's screen, the English of each line while the line is on
// the screen (the debug port's told strings, shown_texts.h). The English is
// ours, from art/captions/english.txt, built into the hosts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine_state.h"

namespace platform {

// The Johab bytes of a drawn string as UTF-8: ASCII as it is, each two-byte
// code of a modern syllable as that syllable; a code that names none gives
// U+FFFD.
std::string johabToUtf8(std::span<const std::uint8_t> johab);

// The English of a line given as UTF-8 (spaces around it do not count), if
// the captions file has it.
std::optional<std::string_view> englishFor(std::string_view korean);

// Every line of the captions file, in its order.
std::vector<std::string_view> captionedLines();

struct Caption {
    std::string korean;   // the line as drawn, in UTF-8
    std::string english;  // empty when the file has none
};

// The Korean lines on the screen now (strings without Hangul, such as
// brawl's "500/500", have no caption), in the order they were drawn.
std::vector<Caption> captionsOnScreen(const MachineState& m);

// What the caption area shows: the English of those lines, one a line.
std::string captionText(const std::vector<Caption>& captions);

}  // namespace platform
