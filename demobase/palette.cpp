#include "demobase/palette.h"

#include "demobase/vga_ports.h"
#include "platform/dos.h"

std::array<std::uint8_t, kPaletteBytes> _palette{};

namespace {

// A multiply and a divide per byte on a 486.
inline constexpr std::uint32_t kCyclesPerScaledByte = 30;

bool inRetrace() { return (dos::inportb(kInputStatus) & kRetrace) != 0; }

}  // namespace

void waitForRetrace()
{
    while (!inRetrace()) {
    }
}

void writeDac(std::uint8_t first, std::span<const std::uint8_t> rgb)
{
    dos::outportb(kDacWriteIndex, first);
    for (const std::uint8_t c : rgb) dos::outportb(kDacData, c);
}

std::int16_t loadPal(const char* name)
{
    dos::DosFile file(name, "rb");
    if (!file) return -1;
    file.read(_palette);
    for (auto& c : _palette) c = static_cast<std::uint8_t>(c >> 2);
    writeDac(0, _palette);
    return 0;
}

void setRGB(std::uint8_t color_no, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    dos::outportb(kDacWriteIndex, color_no);
    dos::outportb(kDacData, red);
    dos::outportb(kDacData, green);
    dos::outportb(kDacData, blue);
}

void setNRGB(std::span<const std::uint8_t, kPaletteBytes> rgb)
{
    waitForRetrace();
    writeDac(0, rgb);
}

void waitFreshRetrace()
{
    while (inRetrace()) {
    }
    waitForRetrace();
}

void brightCtrl(std::int16_t percent)
{
    waitFreshRetrace();
    dos::outportb(kDacWriteIndex, 0);
    for (const std::uint8_t c : _palette) {
        // At most 63 * 100: the product fits the 16 bits it is kept in.
        const auto scaled = static_cast<std::int16_t>(c * percent / 100);
        dos::spendCycles(kCyclesPerScaledByte);
        dos::outportb(kDacData, static_cast<std::uint8_t>(scaled & 0xFF));
    }
}

void exitFade()
{
    for (std::int16_t percent = 100; percent >= 0; --percent) brightCtrl(percent);
}

void whiteOut()
{
    std::array<std::uint8_t, kPaletteBytes> temp{};
    for (int i = 0; i < 64; ++i) {
        for (std::size_t j = 0; j < kPaletteBytes; ++j)
            temp[j] = static_cast<std::uint8_t>(_palette[j] + i * (63 - _palette[j]) / 63);
        dos::spendCycles(kCyclesPerScaledByte * kPaletteBytes);
        setNRGB(temp);
    }
}

void whiteIn()
{
    std::array<std::uint8_t, kPaletteBytes> temp{};
    for (int i = 0; i < 64; ++i) {
        // _palette[j] - 63 is never positive; the division truncates toward zero.
        for (std::size_t j = 0; j < kPaletteBytes; ++j)
            temp[j] = static_cast<std::uint8_t>(63 + i * (_palette[j] - 63) / 63);
        dos::spendCycles(kCyclesPerScaledByte * kPaletteBytes);
        setNRGB(temp);
    }
}
