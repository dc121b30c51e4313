#include "demobase/pcx.h"

#include "demobase/palette.h"
#include "platform/dos.h"

namespace {

inline constexpr std::uint32_t kCyclesPerCode = 12;  // a buffered byte read and a test

// Open the file and decode its pixels into the first 64000 bytes of `dst`,
// leaving the file at the palette. A read past the end gives FFh, as the
// run-time library's EOF does: a run of 63 pixels of 255.
dos::DosFile decodePicture(const char* fname, std::span<std::uint8_t> dst)
{
    dos::DosFile file(fname, "rb");
    if (!file) return file;
    file.seek(kPcxHeaderBytes);
    const auto picture = dst.first(kPcxPictureBytes);
    std::size_t at = 0;
    std::uint32_t codes = 0;
    while (at < kPcxPictureBytes) {
        const auto b = static_cast<std::uint8_t>(file.getc());
        std::size_t count = 1;
        std::uint8_t value = b;
        if ((b & kPcxRunFlag) == kPcxRunFlag) {
            count = b & kPcxMaxRun;
            value = static_cast<std::uint8_t>(file.getc());
        }
        // A run that would pass the end of the picture stops there.
        const std::size_t n = std::min(count, kPcxPictureBytes - at);
        std::fill_n(picture.begin() + static_cast<std::ptrdiff_t>(at), n, value);
        at += n;
        ++codes;
    }
    dos::spendCycles(codes * kCyclesPerCode);
    file.getc();  // the byte ahead of the palette (12)
    return file;
}

}  // namespace

std::span<palette_256, 256> paletteRecords()
{
    return std::span<palette_256, 256>(reinterpret_cast<palette_256*>(_palette.data()), 256);
}

void setRGB(std::uint8_t s, std::int16_t n, std::span<const palette_256> rgb)
{
    while ((dos::inportb(0x3DA) & 8) == 0) {
    }
    dos::outportb(0x3C8, s);
    for (std::int16_t i = 0; i < n; ++i) {
        const palette_256& entry = rgb[static_cast<std::size_t>(i)];
        dos::outportb(0x3C9, entry.red);
        dos::outportb(0x3C9, entry.green);
        dos::outportb(0x3C9, entry.blue);
    }
}

std::int16_t pcx(const char* fname, std::span<std::uint8_t> screen)
{
    dos::DosFile file = decodePicture(fname, screen);
    if (!file) return 1;
    for (palette_256& entry : paletteRecords()) {
        entry.red = static_cast<std::uint8_t>(static_cast<std::uint8_t>(file.getc()) >> 2);
        entry.green = static_cast<std::uint8_t>(static_cast<std::uint8_t>(file.getc()) >> 2);
        entry.blue = static_cast<std::uint8_t>(static_cast<std::uint8_t>(file.getc()) >> 2);
    }
    setRGB(0, 256, paletteRecords());
    return 0;
}

std::int16_t pcx(const char* fname)
{
    const auto vga = dos::videoMemory();
    dos::DosFile file = decodePicture(fname, vga);
    if (!file) return 1;
    dos::spendVideoWrites(kPcxPictureBytes);
    file.read(_palette);
    for (auto& c : _palette) c = static_cast<std::uint8_t>(c >> 2);
    dos::outportb(0x3C8, 0);
    for (auto c : _palette) dos::outportb(0x3C9, c);
    return 0;
}
