// The PCX loader against small crafted files.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "demobase/palette.h"
#include "demobase/pcx.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "support/machine_fixture.h"

namespace {

// A file: 128 header bytes, the given pixel codes, the marker, a palette
// whose entry n is (4n, 4n+1, 4n+2) mod 256 (so each divides down to n mod 64).
std::vector<std::uint8_t> pcxFile(const std::vector<std::uint8_t>& codes, bool withPalette = true)
{
    std::vector<std::uint8_t> file(128 + codes.size(), 0);
    file[0] = 10;
    std::copy(codes.begin(), codes.end(), file.begin() + 128);
    if (!withPalette) return file;
    file.push_back(12);
    for (int n = 0; n < 256; ++n)
        for (int c = 0; c < 3; ++c) file.push_back(static_cast<std::uint8_t>(4 * n + c));
    return file;
}

// Codes filling the picture with runs of 63, then `tail` for the last bytes.
std::vector<std::uint8_t> fillCodes(std::size_t upTo, std::uint8_t value)
{
    std::vector<std::uint8_t> codes;
    for (std::size_t done = 0; done < upTo; done += 63) {
        const auto n = static_cast<std::uint8_t>(std::min<std::size_t>(63, upTo - done));
        codes.push_back(0xC0 | n);
        codes.push_back(value);
    }
    return codes;
}

class PcxTest : public MachineTest {
protected:
    std::vector<std::uint8_t> picture = std::vector<std::uint8_t>(64000, 0xEE);
};

TEST_F(PcxTest, DecodesRunsAndLiteralsAcrossRowsAndLoadsThePalette)
{
    auto codes = fillCodes(319, 1);            // row 0 but its last pixel
    codes.insert(codes.end(), {0xC3, 7});      // a run of 3 crossing into row 1
    codes.insert(codes.end(), {0xC0, 99});     // a run of 0 writes nothing but eats its value
    codes.push_back(0xBF);                     // BFh is a pixel, not a run
    const auto rest = fillCodes(64000 - 323, 2);
    codes.insert(codes.end(), rest.begin(), rest.end());
    writeFile("pic.pcx", pcxFile(codes));

    platform::recordPorts(true);
    ASSERT_EQ(pcx("pic.pcx", picture), 0);
    EXPECT_EQ(picture[318], 1);
    EXPECT_EQ(picture[319], 7);
    EXPECT_EQ(picture[321], 7);
    EXPECT_EQ(picture[322], 0xBF);
    EXPECT_EQ(picture[323], 2);
    EXPECT_EQ(picture[63999], 2);
    EXPECT_EQ(_palette[3 * 5 + 1], 5);   // 21 / 4
    EXPECT_EQ(_palette[3 * 255 + 2], 63);  // 254 / 4 (entry 255's blue is 4*255+2 mod 256)
    EXPECT_TRUE(std::equal(_palette.begin(), _palette.end(), platform::dac().begin()));

    // The upload waits for the retrace to begin, then sends index 0 and 768 values.
    const auto& ports = platform::portRecord();
    const auto index = std::find_if(ports.begin(), ports.end(), [](auto& p) { return p.port == 0x3C8; });
    ASSERT_NE(index, ports.end());
    ASSERT_NE(index, ports.begin());
    EXPECT_EQ(std::prev(index)->port, 0x3DA);
    EXPECT_NE(std::prev(index)->value & 8, 0);
    EXPECT_EQ(std::count_if(index, ports.end(), [](auto& p) { return p.port == 0x3C9; }), 768);
}

TEST_F(PcxTest, MissingFileTouchesNothing)
{
    _palette.fill(9);
    EXPECT_EQ(pcx("nothere.pcx", picture), 1);
    EXPECT_EQ(picture[0], 0xEE);
    EXPECT_EQ(_palette[0], 9);
    EXPECT_EQ(pcx("nothere.pcx"), 1);
}

TEST_F(PcxTest, TruncatedDataFillsWithColour255)
{
    writeFile("short.pcx", pcxFile({5, 6, 7}, false));
    ASSERT_EQ(pcx("short.pcx", picture), 0);
    EXPECT_EQ(picture[2], 7);
    EXPECT_EQ(picture[3], 255);
    EXPECT_EQ(picture[63999], 255);
    EXPECT_EQ(_palette[0], 63);  // read past the end: all bits set
}

TEST_F(PcxTest, OverlongRunStopsAtTheEndOfThePicture)
{
    std::vector<std::uint8_t> big(64100, 0);
    auto codes = fillCodes(63990, 3);
    codes.insert(codes.end(), {0xFF, 4});  // 63 pixels where only 10 are left
    writeFile("long.pcx", pcxFile(codes));
    ASSERT_EQ(pcx("long.pcx", big), 0);
    EXPECT_EQ(big[63999], 4);
    EXPECT_EQ(big[64000], 0);                // nothing written past the picture
    EXPECT_EQ(_palette[3 * 1], 1);           // the palette is read right after that run
}

TEST_F(PcxTest, ScreenVariantDecodesIntoVideoMemoryAndUploadsAtOnce)
{
    writeFile("pic.pcx", pcxFile(fillCodes(64000, 42)));
    platform::recordPorts(true);
    ASSERT_EQ(pcx("pic.pcx"), 0);
    EXPECT_EQ(dos::videoMemory()[0], 42);
    EXPECT_EQ(dos::videoMemory()[63999], 42);
    EXPECT_EQ(dos::videoMemory()[64000], 0);
    EXPECT_EQ(platform::dac()[3 * 10], 10);
    for (const auto& p : platform::portRecord()) EXPECT_NE(p.port, 0x3DA);  // no retrace wait
}

// brawl's picture fills the screen row by row while it decodes: each row
// appears whole, in order, once the time of its codes and its stores has
// passed; the rows below still show what the screen held.
TEST_F(PcxTest, ScreenVariantShowsEachRowWhenItsTimeHasPassed)
{
    std::vector<std::uint8_t> codes;
    for (int y = 0; y < 200; ++y) {
        const auto row = fillCodes(320, static_cast<std::uint8_t>(1 + y % 100));
        codes.insert(codes.end(), row.begin(), row.end());
    }
    writeFile("pic.pcx", pcxFile(codes));
    const auto vga = dos::videoMemory();
    std::fill_n(vga.begin(), 64000, 0xEE);
    // The rows shown: a top run of decoded rows, the rest untouched (-1 when
    // the screen is anything else).
    const auto rowsShown = [vga] {
        int rows = 0;
        while (rows < 200 && vga[320 * static_cast<std::size_t>(rows)] == 1 + rows % 100) ++rows;
        for (std::size_t i = 0; i < 64000; ++i)
            if (vga[i] != (static_cast<int>(i / 320) < rows ? 1 + i / 320 % 100 : 0xEE)) return -1;
        return rows;
    };
    const std::uint64_t start = platform::nowNs();
    std::vector<int> seen;
    for (std::uint64_t t = start + 10'000; t < start + 100'000'000; t += 10'000)
        platform::at(t, [&seen, &rowsShown] { seen.push_back(rowsShown()); });
    ASSERT_EQ(pcx("pic.pcx"), 0);
    const std::uint64_t took = platform::nowNs() - start;
    EXPECT_EQ(rowsShown(), 200);

    // Every sample is a top run of rows, never fewer than the one before,
    // and halfway through the time about half the rows are in.
    ASSERT_GT(seen.size(), 20u) << "decoding took " << took << " ns";
    EXPECT_EQ(std::ranges::count(seen, -1), 0);
    EXPECT_TRUE(std::ranges::is_sorted(seen));
    const std::size_t half = seen.size() / 2;
    EXPECT_GT(seen[half], 60);
    EXPECT_LT(seen[half], 140);
    EXPECT_LT(seen.front(), 5);
}

}  // namespace
