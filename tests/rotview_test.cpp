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

// The walk written the straightforward way, with a division for every
// sample: what the program's walk must match byte for byte. It writes each
// pixel as a code of its sample point, and lists the points in order.
struct Walked {
    std::vector<std::array<std::int16_t, 2>> samples;
    std::vector<std::uint8_t> screen = std::vector<std::uint8_t>(64000, kUntouched);
};

std::uint8_t codeOfPoint(std::int16_t ssx, std::int16_t ssy) { return static_cast<std::uint8_t>(ssx * 7 + ssy * 13); }

Walked referenceWalk(int centreY, std::int16_t direction)
{
    Walked walked;
    const int sinA = sin_table[direction];
    const int cosA = cos_table[direction];
    int xs = 56;
    int ys = 30;
    std::size_t da = 60 * 320 + 85;
    for (int sky = -30; sky < ys; ++sky) {
        const int ydy = 64 * sky / ys;
        const int sdy = (ydy * sinA >> 8) + 159;
        const int cdy = (ydy * cosA >> 8) + centreY;
        std::size_t da2 = da;
        for (int skx = -100 * xs; skx < 100 * xs; skx += 100) {
            const int xdx = skx / xs;
            const auto ssx = static_cast<std::int16_t>(sdy + (xdx * cosA >> 8));
            const auto ssy = static_cast<std::int16_t>(cdy - (xdx * sinA >> 8));
            walked.samples.push_back({ssx, ssy});
            walked.screen[da2++] = codeOfPoint(ssx, ssy);
        }
        if ((sky % 3 + 3) % 3 == 1) {
            ++xs;
            ++ys;
            da += 319;
        } else {
            da += 320;
        }
    }
    return walked;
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
    walkTrapezoid<kCentreY, 0, listSample>(direction);
    programWalk.screen.assign(vga.begin(), vga.begin() + 64000);
    EXPECT_TRUE(std::all_of(vga.begin() + 64000, vga.end(), [](auto v) { return v == kUntouched; }));
    return programWalk;
}

template <std::int16_t kCentreY>
Range samplesAt(std::int16_t angle)
{
    sampled = {};
    walkTrapezoid<kCentreY, 0, recordSample>(angle);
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
            const Walked want = referenceWalk(centreY, angle);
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
