#include "picture_show.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "demobase/data_files.h"
#include "demobase/video.h"
#include "platform/dos.h"

std::span<std::uint8_t> vga;
std::span<std::uint8_t> buffscreen;
std::span<std::uint8_t> extra1;
std::span<std::uint8_t> extra2;

namespace {

inline constexpr std::uint32_t kCyclesPerRowRoll = 500;  // a byte, 159 word moves, the wrap
inline constexpr std::uint32_t kCyclesPerAnd = 6;        // two loads, an AND, a store

// dst = band AND its mask 97 rows further down, unit bytes at a time.
void andWithMask(std::span<std::uint8_t> dst, std::size_t bytes, std::uint32_t unit)
{
    for (std::size_t i = 0; i < bytes; ++i) dst[i] = extra2[i] & extra2[i + kMaskDistance];
    dos::spendVideoWrites(static_cast<std::uint32_t>(bytes));
    dos::spendCycles(static_cast<std::uint32_t>(bytes / unit) * kCyclesPerAnd);
}

}  // namespace

void paletteCycle(std::uint8_t s, std::uint8_t e, std::span<palette_256> RGB)
{
    // A ring given backwards is the same ring.
    if (s > e) std::swap(s, e);
    const palette_256 first = RGB[s];
    for (std::size_t i = s; i < e; ++i) RGB[i] = RGB[i + 1];
    RGB[e] = first;
}

void memCopy(std::span<std::uint8_t> dst, std::span<const std::uint8_t> src, std::uint16_t bytes)
{
    dos::farmemcpy(dst.first(bytes), src.first(bytes));
}

void rotateScreen1(std::int16_t topY, std::int16_t bottomY)
{
    for (std::int16_t y = topY; y < bottomY; ++y) {
        const auto row = extra2.subspan(static_cast<std::size_t>(y) * 320, 320);
        std::rotate(row.begin(), row.begin() + 1, row.end());
    }
    dos::spendCycles(static_cast<std::uint32_t>(bottomY - topY) * kCyclesPerRowRoll);
}

void copyPage() { andWithMask(extra1, 21440, 4); }

void fixedComposite() { andWithMask(extra1, 31040, 2); }

void initialize()
{
    // The picture and its buffer are checked before the display changes mode.
    buffscreen = requireMemory("pcxshow", kPictureBytes, "picture buffer");
    requirePicture("kavdemo.pcx");
    set320x200x256();
    vga = dos::videoMemory();
    if (pcx("kavdemo.pcx", buffscreen) != 0) {
        std::fprintf(stderr, "kavdemo.pcx: cannot be read\n");
        std::exit(1);
    }
    extra1 = vga.subspan(kScreenRow30);
    extra2 = buffscreen;
    memCopy(extra1, extra2, 30720);
}
