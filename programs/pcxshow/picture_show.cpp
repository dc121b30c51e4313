#include "picture_show.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// dst = band AND its mask 97 rows further down, charged unit bytes at a
// time. The band, its mask and the screen may share memory as far as the
// compiler knows, so a byte loop could not be widened; the bytes go through
// local 16-byte blocks instead (a GCC vector type, one register), each
// loaded whole before it is stored.
void andWithMask(std::span<std::uint8_t> dst, std::size_t bytes, std::uint32_t unit)
{
    using Block = std::uint8_t __attribute__((vector_size(16)));
    const auto band = extra2.first(bytes);
    const auto mask = extra2.subspan(kMaskDistance, bytes);
    const auto out = dst.first(bytes);
    std::size_t i = 0;
    for (; i + sizeof(Block) <= bytes; i += sizeof(Block)) {
        Block pixels;
        Block maskPixels;
        std::memcpy(&pixels, band.subspan(i).data(), sizeof pixels);
        std::memcpy(&maskPixels, mask.subspan(i).data(), sizeof maskPixels);
        pixels &= maskPixels;
        std::memcpy(out.subspan(i).data(), &pixels, sizeof pixels);
    }
    for (; i < bytes; ++i) out[i] = band[i] & mask[i];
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
    // The rows lie end to end, so the whole band moves one byte to the left
    // in one block move; each row's first pixel, kept aside, then goes to
    // the row's end.
    std::array<std::uint8_t, kScreenHeight> firstPixels{};
    const auto rows = static_cast<std::size_t>(bottomY - topY);
    const auto band = extra2.subspan(static_cast<std::size_t>(topY) * kScreenWidth, rows * kScreenWidth);
    for (std::size_t y = 0; y < rows; ++y) firstPixels[y] = band[y * kScreenWidth];
    std::shift_left(band.begin(), band.end(), 1);
    for (std::size_t y = 0; y < rows; ++y) band[y * kScreenWidth + kScreenWidth - 1] = firstPixels[y];
    dos::spendCycles(static_cast<std::uint32_t>(rows) * kCyclesPerRowRoll);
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
