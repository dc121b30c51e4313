// The fonts and both forms of putTextXy on any input, laid out as
//   HANGUL.FNT (5504 bytes) | ENGLISH.FNT (768) | x (2) | y (2) | colour |
//   box colour | the text, to its end
// and cut short wherever the input ends (a short font file, a start of 0).
// The text is drawn from anywhere on or off the screen, with and without
// brawl's boxes and clip window: nothing is written outside video memory,
// and the machine state beside it (the DAC first) does not change.
#include <algorithm>
#include <array>
#include <vector>

#include "demobase/text.h"
#include "demobase/video.h"
#include "fuzz_support.h"

namespace {

std::span<const std::uint8_t> cut(std::span<const std::uint8_t>& input, std::size_t n)
{
    const auto part = input.first(std::min(n, input.size()));
    input = input.subspan(part.size());
    return part;
}

std::int16_t word(std::span<const std::uint8_t> bytes)
{
    std::array<std::uint8_t, 2> b{};
    std::copy(bytes.begin(), bytes.end(), b.begin());
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | b[1] << 8));
}

std::uint8_t byte(std::span<const std::uint8_t> bytes) { return bytes.empty() ? 0 : bytes[0]; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::freshMachine();
    std::span<const std::uint8_t> input(data, size);
    fuzz::writeFile("HANGUL.FNT", cut(input, kHangulFontBytes));
    fuzz::writeFile("ENGLISH.FNT", cut(input, kEnglishFontBytes));
    const std::int16_t x = word(cut(input, 2));
    const std::int16_t y = word(cut(input, 2));
    const std::uint8_t color = byte(cut(input, 1));
    const std::uint8_t bcolor = byte(cut(input, 1));
    const std::vector<std::uint8_t> text(input.begin(), input.end());

    readFont();
    readFont();  // the second call frees the first's images
    const fuzz::MachineOutsideVideo machine;
    putTextXy(x, y, color, text);
    putTextXy(x, y, color, bcolor, text);
    _tx = 0, _ty = 0, _bx = 319, _by = 139;
    putTextXy(x, y, color, bcolor, text);
    _tx = 0, _ty = 0, _bx = 319, _by = 199;
    fuzz::require(machine.unchanged(), "drawing text changed the machine beside video memory");
    return 0;
}
