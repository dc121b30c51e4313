// Video mode, timing and the frame buffer copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "demobase/video.h"
#include "platform/vga_timing.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "support/machine_fixture.h"

namespace {

class VideoTest : public MachineTest {
protected:
    std::span<std::uint8_t> vga = dos::videoMemory();
    std::size_t countNonZero() const { return static_cast<std::size_t>(std::count_if(vga.begin(), vga.end(), [](auto v) { return v != 0; })); }
    void TearDown() override
    {
        _tx = 0, _ty = 0, _bx = 319, _by = 199;
        MachineTest::TearDown();
    }
};

TEST_F(VideoTest, PsetClipsToItsRectangle)
{
    set320x200x256();
    for (auto [x, y] : {std::pair{320, 0}, {-1, 5}, {10, 200}})
        pset(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 7);
    EXPECT_EQ(countNonZero(), 0u);
    pset(0, 0, 7);
    pset(319, 199, 8);
    EXPECT_EQ(vga[0], 7);
    EXPECT_EQ(vga[63999], 8);

    _by = 139;  // brawl's 140-row area
    pset(5, 140, 9);
    pset(5, 139, 9);
    EXPECT_EQ(vga[140 * 320 + 5], 0);
    EXPECT_EQ(vga[139 * 320 + 5], 9);
}

TEST_F(VideoTest, BarFillsExactlyItsRectangle)
{
    bar(10, 20, 7, 1, 5);
    EXPECT_EQ(countNonZero(), 7u);
    EXPECT_EQ(vga[20 * 320 + 10], 5);
    EXPECT_EQ(vga[20 * 320 + 16], 5);
    bar(50, 50, 0, 3, 5);
    EXPECT_EQ(countNonZero(), 7u);
    bar(100, 100, 10, 12, 6);
    EXPECT_EQ(countNonZero(), 127u);
    EXPECT_EQ(vga[111 * 320 + 109], 6);
    EXPECT_EQ(vga[112 * 320 + 109], 0);
}

// The offset wraps within segment A000h, as a far pointer's does: a box or a
// pixel placed past the window lands at its start, and the machine state
// beside video memory (the DAC first) never changes.
TEST_F(VideoTest, WritesPastTheSegmentWrapToItsStart)
{
    auto& dacBytes = platform::state().vga.dac;
    dacBytes.fill(0x2A);
    const auto before = platform::state().vga;

    bar(300, 199, 20, 12, 6);  // rows 199..210: from row 204 on past offset 65535
    EXPECT_EQ(vga[199 * 320 + 300], 6);
    EXPECT_EQ(vga[204 * 320 + 300 - 65536], 6);
    EXPECT_EQ(countNonZero(), 240u);
    EXPECT_EQ(vga[210 * 320 + 319 - 65536], 6);
    EXPECT_EQ(platform::state().vga.dac, before.dac);

    bar(65530 - 320 * 204, 204, 10, 1, 7);  // one row across the end of the segment
    EXPECT_EQ(vga[65535], 7);
    EXPECT_EQ(vga[3], 7);
    EXPECT_EQ(vga[4], 0);

    _bx = 32767, _by = 32767;  // a clip rectangle wider than the screen
    pset(0, 205, 9);
    EXPECT_EQ(vga[205 * 320 - 65536], 9);
    EXPECT_EQ(platform::state().vga.dac, before.dac);
}

TEST_F(VideoTest, WindowCopyLeavesTheFrameAlone)
{
    std::vector<std::uint8_t> buffer(64000, 3);
    screen = buffer;
    std::fill(vga.begin(), vga.end(), 1);
    moveScreen();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool inside = x >= 20 && x < 300 && y >= 20 && y < 180;
            ASSERT_EQ(vga[static_cast<std::size_t>(y * 320 + x)], inside ? 3 : 1) << x << "," << y;
        }
    screen = {};
}

TEST_F(VideoTest, FullCopyMovesFortyFourThousandEightHundredBytes)
{
    std::vector<std::uint8_t> src(64000, 4), dst(64000, 0);
    moveScreen(src, dst);
    EXPECT_EQ(dst[44799], 4);
    EXPECT_EQ(dst[44800], 0);
    moveScreen(dst, vga);  // and to video memory
    EXPECT_EQ(vga[44799], 4);
}

TEST_F(VideoTest, DelayWaitsItsMilliseconds)
{
    std::uint64_t start = platform::nowNs();
    delayProcess(0);
    EXPECT_LT(platform::nowNs() - start, 100'000u);
    start = platform::nowNs();
    delayProcess(1500);
    EXPECT_NEAR(static_cast<double>(platform::nowNs() - start), 1.5e9, 1e5);
}

TEST_F(VideoTest, VsyncDuringARetraceWaitsForTheNextOne)
{
    platform::advanceClock(platform::lineStartNs(412) + 10'000);  // in the first frame's retrace
    vsyncStart();
    const std::uint64_t next = platform::lineStartNs(449 + 412);
    EXPECT_GE(platform::nowNs(), next);
    EXPECT_LT(platform::nowNs(), next + 3'000);
    const std::uint64_t before = platform::nowNs();
    const int status = dos::inportb(0x3DA);
    EXPECT_NE(status & 8, 0) << before << " " << platform::vgaStatus(before);
}

TEST_F(VideoTest, ModeSwitchesThroughTheBios)
{
    set320x200x256();
    EXPECT_EQ(platform::state().vga.mode, platform::VideoMode::Graphics);
    setTextMode();
    EXPECT_EQ(platform::state().vga.mode, platform::VideoMode::Text);
}

TEST_F(VideoTest, GraphicsModeIsKeptWithItsPictureOrSetFromText)
{
    keepOrSet320x200x256();  // from text mode: set, video memory cleared
    EXPECT_EQ(platform::state().vga.mode, platform::VideoMode::Graphics);
    EXPECT_EQ(countNonZero(), 0u);

    vga[1234] = 77;
    platform::state().vga.dac[5] = 0x3F;
    const std::uint64_t before = platform::nowNs();
    keepOrSet320x200x256();  // already in mode 13h: what the display shows stays
    EXPECT_EQ(vga[1234], 77);
    EXPECT_EQ(platform::state().vga.dac[5], 0x3F);
    EXPECT_LT(platform::nowNs() - before, 1'000'000u) << "no mode set, which takes its time";
}

// Refresh off blanks the monitor and keeps video memory; on shows it again.
TEST_F(VideoTest, MonitorRefreshTurnsOffAndOnThroughTheBios)
{
    set320x200x256();
    vga[0] = 15;
    const auto lit = [] { return platform::currentFrame().rgb[0] != 0; };
    ASSERT_TRUE(lit());
    setMonitor(1);
    EXPECT_FALSE(lit());
    EXPECT_EQ(vga[0], 15);
    setMonitor(0);
    EXPECT_TRUE(lit());
}

}  // namespace
