// The PCX writer, checked against a strict decoder of our own, and the
// properties of "kavdemo.pcx" that pcxshow's roll-and-mask show relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "datagen/generators.h"
#include "datagen/pcx_writer.h"
#include "demobase/pcx.h"
#include "support/scratch_dir.h"
#include "support/strict_pcx.h"

namespace {

using datagen::IndexedImage;
using datagen::Palette8;
using strict_pcx::Bytes;
using strict_pcx::DecodedPcx;
using strict_pcx::decodePcx;
using strict_pcx::word;

Palette8 rampPalette()
{
    Palette8 palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                      static_cast<std::uint8_t>(i * 7)};
    }
    return palette;
}

Bytes pixelData(const Bytes& file)
{
    return {file.begin() + kPcxHeaderBytes, file.end() - 769};
}

TEST(PcxWriter, CodesRowsAsExpected)
{
    struct Case {
        const char* what;
        int width;
        Bytes pixels;
        Bytes coded;
    };
    const std::vector<Case> cases{
        {"lone low values stand for themselves", 4, {0, 1, 0xBF, 2}, {0, 1, 0xBF, 2}},
        {"a lone value of 0xC0 or more gets a header", 2, {0xC0, 0xFF}, {0xC1, 0xC0, 0xC1, 0xFF}},
        {"repeats become runs", 6, {5, 5, 5, 0xC5, 0xC5, 9}, {0xC3, 5, 0xC2, 0xC5, 9}},
        {"runs stop at the row end", 4, {3, 3, 3, 3, 3, 3, 3, 3}, {0xC4, 3, 0xC4, 3}},
        {"runs stop at 63", 130, Bytes(130, 7), {0xFF, 7, 0xFF, 7, 0xC4, 7}},
    };
    for (const Case& c : cases) {
        IndexedImage image(c.width, static_cast<int>(c.pixels.size()) / c.width);
        image.pixels = c.pixels;
        EXPECT_EQ(pixelData(datagen::encodePcx(image, rampPalette())), c.coded) << c.what;
    }
}

TEST(PcxWriter, RoundTripsMixedRows)
{
    // Runs longer than 63, runs reaching the row end, high values alone and in runs.
    IndexedImage image(130, 6);
    unsigned seed = 1;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        const bool repeat = (seed >> 16) % 4 != 0 && i > 0;
        image.pixels[i] = repeat ? image.pixels[i - 1] : static_cast<std::uint8_t>(seed >> 24);
    }
    std::fill_n(image.pixels.begin() + 60, 200, std::uint8_t{0xE7});

    const DecodedPcx decoded = decodePcx(datagen::encodePcx(image, rampPalette()));
    EXPECT_EQ(decoded.width, 130);
    EXPECT_EQ(decoded.height, 6);
    EXPECT_EQ(decoded.pixels, image.pixels);
    EXPECT_EQ(decoded.marker, 12);
    EXPECT_EQ(decoded.palette[200].r, 200);
    EXPECT_EQ(decoded.palette[200].g, 55);
}

TEST(PcxWriter, WritesTheHeaderOfA256ColourScreen)
{
    const Bytes file = datagen::encodePcx(IndexedImage(320, 200), rampPalette());
    ASSERT_GE(file.size(), kPcxHeaderBytes + 769);
    EXPECT_EQ(file[0], 10);  // maker
    EXPECT_EQ(file[1], 5);   // version
    EXPECT_EQ(file[2], 1);   // run-length coding
    EXPECT_EQ(file[3], 8);   // bits per pixel
    EXPECT_EQ(word(file, 4), 0);
    EXPECT_EQ(word(file, 6), 0);
    EXPECT_EQ(word(file, 8), 319);
    EXPECT_EQ(word(file, 10), 199);
    EXPECT_GT(word(file, 12), 0);  // dots per inch
    EXPECT_GT(word(file, 14), 0);
    EXPECT_EQ(file[65], 1);  // planes
    EXPECT_EQ(word(file, 66), 320);
    EXPECT_EQ(word(file, 68), 1);  // colour palette
    EXPECT_EQ(file[file.size() - 769], 12);
}

TEST(PcxWriter, RejectsAnOddWidth)
{
    EXPECT_THROW(datagen::encodePcx(IndexedImage(3, 2), rampPalette()), std::invalid_argument);
}

// pcxshow's regions, in picture rows.
constexpr int kBandRows = 67;
constexpr int kMaskDistance = 97;

class ShowPicture : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const ScratchDir dir("picture-data");
        file = generate(dir.path());
        picture = decodePcx(file);
    }

    static Bytes generate(const std::filesystem::path& dir)
    {
        datagen::writePictureShow(dir);
        std::ifstream in(dir / "kavdemo.pcx", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static std::uint8_t at(int x, int y) { return picture.pixels.at(static_cast<std::size_t>(y * 320 + x)); }

    inline static Bytes file;
    inline static DecodedPcx picture;
};

TEST_F(ShowPicture, IsAWellFormedScreenPicture)
{
    EXPECT_EQ(picture.width, 320);
    EXPECT_EQ(picture.height, 200);
    EXPECT_EQ(picture.marker, 12);
    // The screen around the show is colour 0.
    EXPECT_EQ(picture.palette[0].r + picture.palette[0].g + picture.palette[0].b, 0);
}

TEST_F(ShowPicture, MasksHoldOnlyBlackAndShowThrough)
{
    std::set<int> values;
    for (int y = kMaskDistance; y < 194; ++y) {
        for (int x = 0; x < 320; ++x) {
            values.insert(at(x, y));
        }
    }
    EXPECT_EQ(values, (std::set<int>{0, 255}));
}

TEST_F(ShowPicture, VisibleBandUsesTheWholePaletteRing)
{
    std::set<int> ring;
    for (int y = 0; y < kBandRows; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int shown = at(x, y) & at(x, y + kMaskDistance);
            if (shown >= 9 && shown <= 12) {
                ring.insert(shown);
            }
        }
    }
    EXPECT_EQ(ring, (std::set<int>{9, 10, 11, 12}));
}

// Rolling brings column 0 next to column 319. A row that repeats a pattern
// must repeat it a whole number of times in 320 pixels; any other row must
// step no harsher across the wrap than between neighbours inside it.
TEST_F(ShowPicture, BandHasNoSeamWhereItWraps)
{
    auto step = [](const datagen::Rgb8& a, const datagen::Rgb8& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    for (int y = 0; y < kBandRows; ++y) {
        int period = 1;
        while (period < 320) {
            int x = 0;
            while (x + period < 320 && at(x, y) == at(x + period, y)) {
                ++x;
            }
            if (x + period == 320) {
                break;
            }
            ++period;
        }
        if (period < 160) {
            EXPECT_EQ(320 % period, 0) << "row " << y << " repeats every " << period << " px";
            continue;
        }
        int largestInside = 0;
        for (int x = 0; x + 1 < 320; ++x) {
            largestInside = std::max(largestInside,
                                     step(picture.palette[at(x, y)], picture.palette[at(x + 1, y)]));
        }
        EXPECT_LE(step(picture.palette[at(319, y)], picture.palette[at(0, y)]), largestInside)
            << "row " << y;
    }
}

}  // namespace
