// The fonts and both forms of putTextXy on any input, laid out as
//   HANGUL.FNT (5504 bytes) | ENGLISH.FNT (768) | x (2) | y (2) | colour |
//   box colour | the text, to its end
// and cut short wherever the input ends (a short font file, a start of 0).
// The text is drawn from anywhere on or off the screen, with and without
// brawl's boxes and clip window: nothing is written outside video memory,
// and the machine state beside it (the DAC first) does not change.
#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "demobase/text.h"
#include "demobase/video.h"
#include "fuzz_support.h"

namespace {

// The input's parts, in the order the input lays them out.
struct TextInput {
    std::vector<std::uint8_t> hangulFont;
    std::vector<std::uint8_t> englishFont;
    std::int16_t x;
    std::int16_t y;
    std::uint8_t color;
    std::uint8_t boxColor;
    std::vector<std::uint8_t> text;
};

std::vector<std::uint8_t> cut(std::span<const std::uint8_t>& input, std::size_t n)
{
    const auto part = input.first(std::min(n, input.size()));
    input = input.subspan(part.size());
    return {part.begin(), part.end()};
}

std::int16_t word(std::span<const std::uint8_t> bytes)
{
    std::array<std::uint8_t, 2> b{};
    std::copy(bytes.begin(), bytes.end(), b.begin());
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | b[1] << 8));
}

std::uint8_t byte(std::span<const std::uint8_t> bytes) { return bytes.empty() ? 0 : bytes[0]; }

TextInput split(std::span<const std::uint8_t> input)
{
    TextInput in{};
    in.hangulFont = cut(input, kHangulFontBytes);
    in.englishFont = cut(input, kEnglishFontBytes);
    in.x = word(cut(input, 2));
    in.y = word(cut(input, 2));
    in.color = byte(cut(input, 1));
    in.boxColor = byte(cut(input, 1));
    in.text.assign(input.begin(), input.end());
    return in;
}

std::vector<std::uint8_t> join(const TextInput& in)
{
    std::vector<std::uint8_t> out = in.hangulFont;
    out.insert(out.end(), in.englishFont.begin(), in.englishFont.end());
    for (const std::int16_t w : {in.x, in.y}) {
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(w) & 0xFF));
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(w) >> 8));
    }
    out.push_back(in.color);
    out.push_back(in.boxColor);
    out.insert(out.end(), in.text.begin(), in.text.end());
    return out;
}

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

// Both fonts and a text of Latin letters and two Hangul syllables, drawn on
// the screen, near its bottom right, and off its top left.
void fuzz::writeSeeds(const std::filesystem::path& data, const std::filesystem::path& out)
{
    const std::string text = "Hi \x88\x61\xb4\xe1 OK";
    TextInput in{fileBytes(data / "HANGUL.FNT"), fileBytes(data / "ENGLISH.FNT"), 0, 0, 0, 0,
                 std::vector<std::uint8_t>(text.begin(), text.end())};
    const struct {
        std::int16_t x, y;
        std::uint8_t color, boxColor;
    } starts[] = {{20, 20, 15, 0}, {304, 188, 15, 4}, {-10, -8, 7, 1}};
    int n = 0;
    for (const auto& start : starts) {
        in.x = start.x, in.y = start.y, in.color = start.color, in.boxColor = start.boxColor;
        const std::vector<std::uint8_t> bytes = join(in);
        std::ofstream(out / ("start" + std::to_string(++n)), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::freshMachine();
    const TextInput in = split(std::span<const std::uint8_t>(data, size));
    fuzz::writeFile("HANGUL.FNT", in.hangulFont);
    fuzz::writeFile("ENGLISH.FNT", in.englishFont);

    readFont();
    readFont();  // the second call frees the first's images
    const fuzz::MachineOutsideVideo machine;
    putTextXy(in.x, in.y, in.color, in.text);
    putTextXy(in.x, in.y, in.color, in.boxColor, in.text);
    _tx = 0, _ty = 0, _bx = 319, _by = 139;
    putTextXy(in.x, in.y, in.color, in.boxColor, in.text);
    _tx = 0, _ty = 0, _bx = 319, _by = 199;
    fuzz::require(machine.unchanged(), "drawing text changed the machine beside video memory");
    return 0;
}
