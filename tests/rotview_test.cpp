// What both rotating views share: the tables, the displacement, and the
// trapezoid walk's geometry and sample ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/dos.h"
#include "rotview/heading.h"
#include "rotview/tables.h"
#include "rotview/trapezoid.h"
#include "support/machine_fixture.h"
#include "support/straight_walk.h"

namespace {

TEST(TablesTest, TellingEntries)
{
    makeTable();
    const struct {
        int i, sine, cosine;
    } entries[] = {{0, 0, 256}, {16, 181, 181}, {32, 256, 0}, {64, 0, -255}, {65, -12, -255},
                   {96, -255, 0}, {127, -12, 256}};
    for (const auto& e : entries) {
        EXPECT_EQ(sin_table[e.i], e.sine) << e.i;
        EXPECT_EQ(cos_table[e.i], e.cosine) << e.i;
    }
    EXPECT_EQ(*std::max_element(sin_table.begin(), sin_table.end()), 256);
    EXPECT_EQ(*std::min_element(cos_table.begin(), cos_table.end()), -255);
}

TEST(HeadingTest, DisplacementRoundsTowardMinusInfinity)
{
    makeTable();
    const struct {
        std::int16_t angle, dd, ddx, ddy;
    } cases[] = {{0, 32, 0, -32}, {64, 32, 0, 31}, {16, 2, -2, -2}, {32, 32, -32, 0},
                 {96, 32, 31, 0}, {48, 1, -1, 0}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        angle = c.angle;
        dd = c.dd;
        setDisplacement();
        EXPECT_EQ(ddx, c.ddx) << "angle " << c.angle << ", speed " << c.dd;
        EXPECT_EQ(ddy, c.ddy) << "angle " << c.angle << ", speed " << c.dd;
    }
}

// ---- The trapezoid walk ----------------------------------------------------

constexpr std::uint8_t kUntouched = 0xEE;
constexpr std::uint8_t kDrawn = 7;

struct Range {
    int lowX = 10000, highX = -10000, lowY = 10000, highY = -10000;
};
Range sampled;

std::uint8_t recordSample(std::int16_t ssx, std::int16_t ssy)
{
    sampled.lowX = std::min<int>(sampled.lowX, ssx);
    sampled.highX = std::max<int>(sampled.highX, ssx);
    sampled.lowY = std::min<int>(sampled.lowY, ssy);
    sampled.highY = std::max<int>(sampled.highY, ssy);
    return kDrawn;
}

// The program's walk lists its points and draws each pixel as a code of
// its sample point.
struct Walked {
    std::vector<std::array<std::int16_t, 2>> samples;
    std::vector<std::uint8_t> screen;
};

std::uint8_t codeOfPoint(std::int16_t ssx, std::int16_t ssy) { return static_cast<std::uint8_t>(ssx * 7 + ssy * 13); }

// A sampler of one point at a time, asked for a row's points in order.
template <std::uint8_t (*sample)(std::int16_t ssx, std::int16_t ssy)>
void eachPoint(const RowPoints& ssx, const RowPoints& ssy, std::size_t width, RowPixels& row)
{
    for (std::size_t k = 0; k < width; ++k) row[k] = sample(ssx[k], ssy[k]);
}

Walked programWalk;

std::uint8_t listSample(std::int16_t ssx, std::int16_t ssy)
{
    programWalk.samples.push_back({ssx, ssy});
    return codeOfPoint(ssx, ssy);
}

template <std::int16_t kCentreY>
Walked walkOf(std::int16_t direction)
{
    programWalk = {};
    const auto vga = dos::videoMemory();
    std::fill(vga.begin(), vga.end(), kUntouched);
    walkTrapezoid<kCentreY, 0, eachPoint<listSample>>(direction);
    programWalk.screen.assign(vga.begin(), vga.begin() + 64000);
    EXPECT_TRUE(std::all_of(vga.begin() + 64000, vga.end(), [](auto v) { return v == kUntouched; }));
    return programWalk;
}

template <std::int16_t kCentreY>
Range samplesAt(std::int16_t angle)
{
    sampled = {};
    walkTrapezoid<kCentreY, 0, eachPoint<recordSample>>(angle);
    return sampled;
}

class TrapezoidTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        makeTable();
    }
};

TEST_F(TrapezoidTest, NinetyRowsWideningEveryThirdRowAndNothingOutside)
{
    for (std::int16_t angle : {std::int16_t{0}, std::int16_t{45}}) {
        const auto vga = dos::videoMemory();
        std::fill(vga.begin(), vga.end(), kUntouched);
        samplesAt<179>(angle);
        std::array<int, 200> left{}, width{};
        for (int row = 0; row < 200; ++row) {
            left[row] = -1;
            for (int column = 0; column < 320; ++column) {
                const std::uint8_t v = vga[static_cast<std::size_t>(row * 320 + column)];
                ASSERT_TRUE(v == kUntouched || v == kDrawn);
                if (v != kDrawn) continue;
                if (left[row] < 0) left[row] = column;
                ASSERT_EQ(column, left[row] + width[row]) << "a gap in row " << row;
                ++width[row];
            }
        }
        EXPECT_TRUE(std::all_of(vga.begin() + 64000, vga.end(), [](auto v) { return v == kUntouched; }));
        for (int row = 0; row < 200; ++row) {
            if (row < 60 || row > 149) {
                EXPECT_EQ(width[row], 0) << row;
            }
        }
        EXPECT_EQ(left[60], 85);
        EXPECT_EQ(width[60], 112);
        EXPECT_EQ(left[149], 55);
        EXPECT_EQ(width[149], 172);
        int area = 0;
        for (int row = 60; row <= 149; ++row) {
            area += width[row];
            EXPECT_EQ(left[row] + width[row], 197 + (85 - left[row])) << "row " << row << " is not centred";
            if (row == 60) continue;
            const bool widens = (row - 60) % 3 == 2;
            EXPECT_EQ(width[row] - width[row - 1], widens ? 2 : 0) << "row " << row;
        }
        EXPECT_EQ(area, 12750);
    }
}

TEST_F(TrapezoidTest, EveryHeadingSamplesAndDrawsAsTheWalkThatDividesPerSample)
{
    for (std::int16_t angle = 0; angle < kAngleSteps; ++angle) {
        for (const int centreY : {179, 100}) {
            const StraightWalk want = walkStraight(centreY, angle, kUntouched, codeOfPoint);
            const Walked got = centreY == 179 ? walkOf<179>(angle) : walkOf<100>(angle);
            ASSERT_EQ(got.samples, want.samples) << "angle " << angle << ", centre row " << centreY;
            ASSERT_EQ(got.screen, want.screen) << "angle " << angle << ", centre row " << centreY;
        }
    }
}

TEST_F(TrapezoidTest, DirectViewSamplesStayWithin39To276And61To298)
{
    Range all;
    for (std::int16_t angle = 0; angle < 128; ++angle) {
        const Range r = samplesAt<179>(angle);
        all = {std::min(all.lowX, r.lowX), std::max(all.highX, r.highX), std::min(all.lowY, r.lowY),
               std::max(all.highY, r.highY)};
    }
    EXPECT_EQ(all.lowX, 39);
    EXPECT_EQ(all.highX, 276);
    EXPECT_EQ(all.lowY, 61);
    EXPECT_EQ(all.highY, 298);
}

TEST_F(TrapezoidTest, SamplesOfTheBufferedViewReachPastTheBufferAtObliqueAngles)
{
    const struct {
        std::int16_t angle;
        int lowY, highY;
    } rows[] = {{0, 36, 162}, {8, 3, 196}, {16, -15, 214}, {32, 2, 200},
                {48, -13, 216}, {64, 38, 163}, {96, 1, 198}};
    for (const auto& r : rows) {
        const Range got = samplesAt<100>(r.angle);
        EXPECT_EQ(got.lowY, r.lowY) << "angle " << r.angle;
        EXPECT_EQ(got.highY, r.highY) << "angle " << r.angle;
    }
    Range all;
    for (std::int16_t angle = 0; angle < 128; ++angle) {
        const Range r = samplesAt<100>(angle);
        all = {std::min(all.lowX, r.lowX), std::max(all.highX, r.highX), std::min(all.lowY, r.lowY),
               std::max(all.highY, r.highY)};
    }
    EXPECT_EQ(all.lowX, 39);
    EXPECT_EQ(all.highX, 276);
    EXPECT_EQ(all.lowY, -18);
    EXPECT_EQ(all.highY, 219);
}

}  // namespace
