#include "demobase/sprites.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "demobase/data_files.h"
#include "demobase/video.h"
#include "platform/dos.h"

namespace {

// What decoding costs on a 486: a string move per run, a few cycles per
// byte copied.
constexpr std::uint32_t kCyclesPerToken = 10;
constexpr std::uint32_t kCyclesPerByte = 4;

using SpriteName = std::array<char, 20>;

SpriteName spriteName(int n)
{
    SpriteName fname{};
    std::snprintf(fname.data(), fname.size(), "ccspr%d.kav", n);
    return fname;
}

std::string failure(const SpriteName& fname, const std::string& what)
{
    return std::string(fname.data()) + ": " + what;
}

struct SpriteHeader {
    int buffsize;
    int sx;
    int sy;
};

std::string openFailure(const dos::DosFile& file)
{
    switch (file.failure()) {
    case dos::OpenFailure::NotAFile: return "not a regular file (a directory, a device or a pipe)";
    case dos::OpenFailure::Unreadable: return "cannot be opened for reading";
    default: return "cannot open";
    }
}

// The three words, read as the run-time library's getw reads them; a file
// that ends before all six bytes is reported as such, not as a count of -1.
std::string readHeader(dos::DosFile& file, int maxBytes, SpriteHeader& header)
{
    std::array<std::uint8_t, 6> bytes{};
    if (const std::size_t got = file.read(bytes); got < bytes.size())
        return "file ends inside its header (" + std::to_string(got) + " of 6 bytes)";
    const auto word = [&](std::size_t i) {
        return int{static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[i] | bytes[i + 1] << 8))};
    };
    header.buffsize = word(0);
    header.sx = word(2);
    header.sy = word(4);
    if (header.buffsize < 1 || header.buffsize > maxBytes)
        return "byte count " + std::to_string(header.buffsize) + " outside 1.." +
               std::to_string(maxBytes);
    if (header.sx < 1 || header.sx > kSpriteMaxWidth)
        return "width " + std::to_string(header.sx) + " outside 1.." +
               std::to_string(kSpriteMaxWidth);
    if (header.sy < 1)
        return "height " + std::to_string(header.sy) + " below 1";
    return {};
}

// Walk the tokens exactly as putCSprite will, so that it never meets a row
// that overshoots its width or an image that ends early.
std::string checkRows(std::span<const std::uint8_t> img, int sx, int sy)
{
    std::size_t s = 0;
    for (int row = 0; row < sy; ++row) {
        int remaining = sx;
        while (remaining > 0) {
            if (s >= img.size())
                return "image ends inside row " + std::to_string(row);
            const std::uint8_t b = img[s++];
            int count = b;
            if (b > 0) {
                if (img.size() - s < b)
                    return "image ends inside row " + std::to_string(row);
                s += b;
            } else {
                if (s >= img.size())
                    return "image ends inside row " + std::to_string(row);
                count = img[s++];
            }
            if (count > remaining)
                return "row " + std::to_string(row) + ": a run goes past the width";
            remaining -= count;
        }
    }
    if (s != img.size())
        return std::to_string(img.size() - s) + " bytes left after the last row";
    return {};
}

std::string readImage(dos::DosFile& file, const SpriteHeader& header,
                      std::span<std::uint8_t> img)
{
    const std::size_t got = file.read(img);
    if (got != img.size())
        return "file ends after " + std::to_string(got) + " of " +
               std::to_string(header.buffsize) + " image bytes";
    if (file.getc() != EOF)
        return "data beyond the byte count";
    return checkRows(img, header.sx, header.sy);
}

template <typename Sprite>
void requireEach(std::span<Sprite> sprites, std::size_t walkerFrames)
{
    for (std::size_t n = 0; n < sprites.size(); ++n) {
        const Sprite& sprite = sprites[n];
        std::string error = loadSprite(static_cast<int>(n), sprites[n]);
        if (error.empty() && n < walkerFrames && (sprite.sx != kWalkerWidth || sprite.sy != kWalkerHeight))
            error = failure(spriteName(static_cast<int>(n)), std::to_string(sprite.sx) + "x" +
                                                                 std::to_string(sprite.sy) +
                                                                 ", a walking frame must be 20x28");
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            failStartup();
        }
    }
}

// Inclusive window (tx, ty)..(bx, by); the strict upper test keeps the
// sprite's last column and row off the window's right and bottom edges.
bool fitsWindow(int x, int y, int ssx, int ssy, int tx, int ty, int bx, int by)
{
    return tx <= x && x < bx - ssx && ty <= y && y < by - ssy;
}

}  // namespace

std::string loadSprite(int n, SPRTYPE& sprite)
{
    const SpriteName fname = spriteName(n);
    dos::DosFile file(fname.data(), "rb");
    if (!file)
        return failure(fname, openFailure(file));
    SpriteHeader header{};
    if (std::string error = readHeader(file, kSpriteMaxBytes, header); !error.empty())
        return failure(fname, error);
    const std::span<std::uint8_t> img = dos::farmalloc(static_cast<std::uint32_t>(header.buffsize));
    if (img.empty())
        return failure(fname, "not enough memory for " + std::to_string(header.buffsize) + " bytes");
    if (std::string error = readImage(file, header, img); !error.empty()) {
        dos::farfree(img);
        return failure(fname, error);
    }
    sprite = {static_cast<std::int16_t>(header.sx), static_cast<std::int16_t>(header.sy), img};
    return {};
}

std::string loadSprite(int n, SPRSLOT& sprite)
{
    const SpriteName fname = spriteName(n);
    dos::DosFile file(fname.data(), "rb");
    if (!file)
        return failure(fname, openFailure(file));
    SpriteHeader header{};
    if (std::string error = readHeader(file, static_cast<int>(kSpriteSlotBytes), header);
        !error.empty())
        return failure(fname, error);
    std::array<std::uint8_t, kSpriteSlotBytes> img{};
    const auto used = std::span(img).first(static_cast<std::size_t>(header.buffsize));
    if (std::string error = readImage(file, header, used); !error.empty())
        return failure(fname, error);
    sprite = {static_cast<std::int16_t>(header.sx), static_cast<std::int16_t>(header.sy), img};
    return {};
}

void requireSprites(std::span<SPRTYPE> sprites, std::size_t walkerFrames)
{
    requireEach(sprites, walkerFrames);
}

void requireSprites(std::span<SPRSLOT> sprites)
{
    requireEach(sprites, sprites.size());
}

void releaseSprites(std::span<SPRTYPE> sprites)
{
    for (SPRTYPE& sprite : sprites) {
        if (!sprite.img.empty())
            dos::farfree(sprite.img);
        sprite = {};
    }
}

void putCSprite(std::int16_t x1, std::int16_t y1, std::span<const std::uint8_t> img,
                std::int16_t ssx, std::int16_t ssy)
{
    std::size_t d = static_cast<std::size_t>(kScreenWidth * y1 + x1);
    const std::size_t rowStep = static_cast<std::size_t>(kScreenWidth - ssx);
    std::size_t s = 0;
    std::uint32_t tokens = 0;
    std::uint32_t copied = 0;
    for (int row = 0; row < ssy; ++row) {
        int remaining = ssx;
        while (remaining > 0) {
            const std::uint8_t b = img[s++];
            ++tokens;
            if (b > 0) {
                const auto run = img.subspan(s, b);
                std::copy(run.begin(), run.end(), screen.subspan(d, b).begin());
                s += b;
                d += b;
                copied += b;
                remaining -= b;
            } else {
                const std::uint8_t m = img[s++];
                d += m;
                remaining -= m;
            }
        }
        d += rowStep;
    }
    dos::spendCycles(kCyclesPerToken * tokens + kCyclesPerByte * copied);
}

void putSprite(std::int16_t x, std::int16_t y, std::span<const std::uint8_t> img)
{
    if (fitsWindow(x, y, kWalkerWidth, kWalkerHeight, 0, 0, kScreenWidth - 1, kScreenHeight - 1))
        putCSprite(x, y, img, kWalkerWidth, kWalkerHeight);
}

void putSprite(std::int16_t x, std::int16_t y, std::span<const std::uint8_t> img,
               std::int16_t ssx, std::int16_t ssy)
{
    if (fitsWindow(x, y, ssx, ssy, _tx, _ty, _bx, _by))
        putCSprite(x, y, img, ssx, ssy);
}
