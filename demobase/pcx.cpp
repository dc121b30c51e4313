#include "demobase/pcx.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "demobase/data_files.h"
#include "demobase/palette.h"
#include "demobase/vga_ports.h"
#include "platform/dos.h"

namespace {

inline constexpr std::uint32_t kCyclesPerCode = 12;  // a buffered byte read and a test

struct Decoded {
    dos::DosFile file;
    bool endedEarly = false;  // a read of the pixels or the marker met the end of the file
};

// Where the decoded rows go: each whole row of 320 pixels in turn, with the
// number of codes read since the row before.
using RowSink = std::function<void(std::size_t row, std::span<const std::uint8_t> pixels, std::uint32_t codes)>;

// Open the file and decode its pixels, handing `sink` the 200 rows as they
// are completed, leaving the file at the palette. A read past the end gives
// FFh, as the run-time library's EOF does: a run of 63 pixels of 255. A run
// goes on into the next row; one that would pass the end of the picture
// stops there.
Decoded decodeFile(const char* fname, const RowSink& sink)
{
    Decoded d{dos::DosFile(fname, "rb")};
    if (!d.file) return d;
    d.file.seek(kPcxHeaderBytes);
    const auto next = [&d] {
        const int c = d.file.getc();
        if (c == EOF) d.endedEarly = true;
        return static_cast<std::uint8_t>(c);
    };
    std::array<std::uint8_t, kPcxWidth> row{};
    std::size_t y = 0;
    std::size_t x = 0;
    std::uint32_t codes = 0;
    while (y < kPcxHeight) {
        const std::uint8_t b = next();
        std::size_t count = 1;
        std::uint8_t value = b;
        if ((b & kPcxRunFlag) == kPcxRunFlag) {
            count = b & kPcxMaxRun;
            value = next();
        }
        ++codes;
        while (count > 0 && y < kPcxHeight) {
            const std::size_t n = std::min(count, row.size() - x);
            std::fill_n(row.begin() + static_cast<std::ptrdiff_t>(x), n, value);
            x += n;
            count -= n;
            if (x == row.size()) {
                sink(y++, row, codes);
                x = 0;
                codes = 0;
            }
        }
    }
    next();  // the byte ahead of the palette (12)
    return d;
}

// Decode into `dst` at once, the time of the decoding spent after it.
dos::DosFile decodeAtOnce(const char* fname, std::span<std::uint8_t> dst)
{
    std::uint32_t codes = 0;
    Decoded d = decodeFile(fname, [&](std::size_t y, std::span<const std::uint8_t> pixels, std::uint32_t rowCodes) {
        std::copy(pixels.begin(), pixels.end(), dst.subspan(y * kPcxWidth, kPcxWidth).begin());
        codes += rowCodes;
    });
    dos::spendCycles(codes * kCyclesPerCode);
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
    dos::DosFile file = decodeAtOnce(fname, screen);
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
    // Each row lands on the screen when the time of its codes and its stores
    // into video memory has passed, so the picture fills in row by row.
    const auto vga = dos::videoMemory();
    Decoded d = decodeFile(fname, [&](std::size_t y, std::span<const std::uint8_t> pixels, std::uint32_t codes) {
        dos::spendCycles(codes * kCyclesPerCode);
        dos::spendVideoWrites(kPcxWidth);
        std::copy(pixels.begin(), pixels.end(), vga.subspan(y * kPcxWidth, kPcxWidth).begin());
    });
    dos::DosFile& file = d.file;
    if (!file) return 1;
    file.read(_palette);
    for (auto& c : _palette) c = static_cast<std::uint8_t>(c >> 2);
    writeDac(0, _palette);
    return 0;
}

void requirePicture(const char* fname)
{
    requireFile(fname, kPcxHeaderAndPalette);
    Decoded d = decodeFile(fname, [](std::size_t, std::span<const std::uint8_t>, std::uint32_t) {});
    std::vector<std::uint8_t> palette(kPaletteBytes);
    if (d.endedEarly || d.file.read(palette) != kPaletteBytes) {
        std::fprintf(stderr, "%s: the file ends %s\n", fname,
                     d.endedEarly ? "before the picture's 64000 pixels" : "inside the palette");
        failStartup();
    }
}
