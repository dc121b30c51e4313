// The VGA as the programs use it: video memory, the DAC's write port pair
// and the input status register, timed by the machine clock.
#include "platform/machine/vga.h"

#include <array>

#include "platform/vga_timing.h"

namespace platform {

namespace {

// The BIOS's default 256-colour palette: the 16 text colours, a grey ramp,
// then nine rings of 24 hues (three intensities by three saturations), and
// eight blacks.
std::array<std::uint8_t, 768> defaultPalette()
{
    std::array<std::uint8_t, 768> dac{};
    static constexpr std::array<std::uint8_t, 16> greys{0, 5, 8, 11, 14, 17, 20, 24,
                                                        28, 32, 36, 40, 45, 50, 56, 63};
    static constexpr std::array<std::array<std::uint8_t, 5>, 9> levels{{
        {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
        {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
        {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
    }};
    // The hue ring as steps on the five levels: blue, magenta, red, yellow, green, cyan.
    static constexpr std::array<std::array<std::uint8_t, 3>, 24> ring{{
        {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
        {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
        {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
    }};
    std::size_t i = 0;
    for (auto v : kTextColours) dac[i++] = v;
    for (auto g : greys) {
        dac[i++] = g;
        dac[i++] = g;
        dac[i++] = g;
    }
    for (const auto& level : levels)
        for (const auto& hue : ring)
            for (auto step : hue) dac[i++] = level[step];
    return dac;  // entries 248..255 stay black
}

// The EGA's 64 colours: bits 0-2 blue, green, red at two thirds, bits 3-5
// the same at one third.
std::array<std::uint8_t, 768> egaPalette()
{
    std::array<std::uint8_t, 768> dac{};
    for (std::size_t i = 0; i < 64; ++i)
        for (std::size_t c = 0; c < 3; ++c)
            dac[i * 3 + c] = static_cast<std::uint8_t>(((i >> (2 - c)) & 1) * 42 + ((i >> (5 - c)) & 1) * 21);
    return dac;
}

}  // namespace

std::uint8_t vgaStatus(std::uint64_t nowNs)
{
    const std::uint64_t inFrame = dotAt(nowNs) % (kLinesPerFrame * kDotsPerLine);
    const std::uint64_t line = inFrame / kDotsPerLine;
    std::uint8_t value = 0;
    if (line >= kDisplayedLines || inFrame % kDotsPerLine >= kDisplayedDots) value |= kStatusDisplayOff;
    if (line >= kRetraceFirstLine && line < kRetraceEndLine) value |= kStatusRetrace;
    return value;
}

std::uint64_t vgaNextStatusChange(std::uint64_t nowNs)
{
    const std::uint64_t dot = dotAt(nowNs);
    const std::uint64_t frameStart = dot - dot % (kLinesPerFrame * kDotsPerLine);
    const std::uint64_t line = (dot - frameStart) / kDotsPerLine;
    const std::uint64_t lineStart = frameStart + line * kDotsPerLine;
    std::uint64_t next = frameStart + kLinesPerFrame * kDotsPerLine;
    if (line < kDisplayedLines)
        next = dot < lineStart + kDisplayedDots ? lineStart + kDisplayedDots : lineStart + kDotsPerLine;
    else if (line < kRetraceFirstLine) next = frameStart + kRetraceFirstLine * kDotsPerLine;
    else if (line < kRetraceEndLine) next = frameStart + kRetraceEndLine * kDotsPerLine;
    return dotStartNs(next);
}

std::uint64_t vgaNextRetraceChange(std::uint64_t nowNs)
{
    const std::uint64_t line = lineAt(nowNs);
    const std::uint64_t frameStart = line - line % kLinesPerFrame;
    if (line - frameStart < kRetraceFirstLine) return lineStartNs(frameStart + kRetraceFirstLine);
    if (line - frameStart < kRetraceEndLine) return lineStartNs(frameStart + kRetraceEndLine);
    return lineStartNs(frameStart + kLinesPerFrame + kRetraceFirstLine);
}

void vgaWriteDac(VgaState& vga, std::uint16_t port, std::uint8_t value)
{
    if (port == kDacWriteIndexPort) {
        vga.writeIndex = value;
        vga.phase = 0;
        return;
    }
    // Every field holds a value it can hold at every moment: a program killed
    // between two stores leaves the runner a machine it can take back.
    vga.latch[vga.phase] = value & 0x3F;  // the DAC keeps six bits
    if (vga.phase < 2) {
        ++vga.phase;
        return;
    }
    const std::size_t entry = vga.writeIndex * std::size_t{3};
    vga.dac[entry] = vga.latch[0];
    vga.dac[entry + 1] = vga.latch[1];
    vga.dac[entry + 2] = vga.latch[2];
    vga.phase = 0;
    ++vga.writeIndex;  // wraps from 255 to 0
}

void vgaSetMode(VgaState& vga, VideoMode mode)
{
    vga.mode = mode;
    vga.memory.fill(0);
    vga.text = blankTextPage();
    vga.cursorCell = 0;
    const bool text = mode == VideoMode::Text;
    vga.dac = text ? egaPalette() : defaultPalette();
    for (std::uint8_t i = 0; i < vga.attributePalette.size(); ++i)
        vga.attributePalette[i] = text ? kTextAttributePalette[i] : i;
    vga.writeIndex = 0;
    vga.phase = 0;
}

}  // namespace platform
