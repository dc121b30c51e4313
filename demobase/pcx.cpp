#include "demobase/pcx.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "demobase/data_files.h"
#include "demobase/palette.h"
#include "demobase/vga_ports.h"
#include "platform/dos.h"

namespace {

inline constexpr std::uint32_t kCyclesPerCode = 12;  // a buffered byte read and a test

struct Decoded {
    dos::DosFile file;
    std::uint32_t codes = 0;
    bool endedEarly = false;  // a read of the pixels or the marker met the end of the file
};

// Open the file and decode its pixels into the first 64000 bytes of `dst`,
// leaving the file at the palette. A read past the end gives FFh, as the
// run-time library's EOF does: a run of 63 pixels of 255.
Decoded decodeFile(const char* fname, std::span<std::uint8_t> dst)
{
    Decoded d{dos::DosFile(fname, "rb")};
    if (!d.file) return d;
    d.file.seek(kPcxHeaderBytes);
    const auto next = [&d] {
        const int c = d.file.getc();
        if (c == EOF) d.endedEarly = true;
        return static_cast<std::uint8_t>(c);
    };
    const auto picture = dst.first(kPcxPictureBytes);
    std::size_t at = 0;
    while (at < kPcxPictureBytes) {
        const std::uint8_t b = next();
        std::size_t count = 1;
        std::uint8_t value = b;
        if ((b & kPcxRunFlag) == kPcxRunFlag) {
            count = b & kPcxMaxRun;
            value = next();
        }
        // A run that would pass the end of the picture stops there.
        const std::size_t n = std::min(count, kPcxPictureBytes - at);
        std::fill_n(picture.begin() + static_cast<std::ptrdiff_t>(at), n, value);
        at += n;
        ++d.codes;
    }
    next();  // the byte ahead of the palette (12)
    return d;
}

dos::DosFile decodePicture(const char* fname, std::span<std::uint8_t> dst)
{
    Decoded d = decodeFile(fname, dst);
    dos::spendCycles(d.codes * kCyclesPerCode);
    return std::move(d.file);
}

}  // namespace

std::span<palette_256, 256> paletteRecords()
{
    return std::span<palette_256, 256>(reinterpret_cast<palette_256*>(_palette.data()), 256);
}

void setRGB(std::uint8_t s, std::int16_t n, std::span<const palette_256> rgb)
{
    waitForRetrace();
    dos::outportb(kDacWriteIndex, s);
    for (std::int16_t i = 0; i < n; ++i) {
        const palette_256& entry = rgb[static_cast<std::size_t>(i)];
        dos::outportb(kDacData, entry.red);
        dos::outportb(kDacData, entry.green);
        dos::outportb(kDacData, entry.blue);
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
    writeDac(0, _palette);
    return 0;
}

void requirePicture(const char* fname)
{
    requireFile(fname, kPcxHeaderAndPalette);
    std::vector<std::uint8_t> picture(kPcxPictureBytes);
    Decoded d = decodeFile(fname, picture);
    std::vector<std::uint8_t> palette(kPaletteBytes);
    if (d.endedEarly || d.file.read(palette) != kPaletteBytes) {
        std::fprintf(stderr, "%s: the file ends %s\n", fname,
                     d.endedEarly ? "before the picture's 64000 pixels" : "inside the palette");
        std::exit(startupFailureStatus);
    }
}
