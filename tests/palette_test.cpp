// The palette routines on a headless machine: what reaches the DAC, and the
// order of the port writes against the retrace polls, read back from the
// machine's record of port traffic.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "demobase/palette.h"
#include "demobase/video.h"
#include "platform/vga_timing.h"
#include "platform/dos.h"
#include "support/machine_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One whole-palette write as the port record shows it.
struct Upload {
    std::uint64_t frame;       // the display frame it began in
    std::uint64_t sinceWaitNs; // from the status read before it to its index write
    Bytes data;
};

class PaletteTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        _palette.fill(0);
        set320x200x256();
    }

    static void intoRetrace() { vsyncStart(); }
    static void outOfRetrace()
    {
        vsyncStart();
        while ((dos::inportb(0x3DA) & 8) != 0) {
        }
    }

    static const std::vector<platform::PortAccess>& record(const std::function<void()>& run)
    {
        platform::recordPorts(true);
        run();
        platform::recordPorts(false);
        return platform::portRecord();
    }

    // The traffic in short: "r+" / "r-" one or more status reads in a row
    // with / without the retrace bit, "iN" index N to 3C8h, "dN" N writes in
    // a row to 3C9h.
    static std::string shape(const std::vector<platform::PortAccess>& ports)
    {
        std::string out;
        for (std::size_t i = 0; i < ports.size();) {
            const auto& p = ports[i];
            std::size_t run = 1;
            if (p.port == 0x3DA) {
                const bool retrace = (p.value & 8) != 0;
                while (i + run < ports.size() && ports[i + run].port == 0x3DA &&
                       ((ports[i + run].value & 8) != 0) == retrace)
                    ++run;
                out += retrace ? "r+" : "r-";
            } else if (p.port == 0x3C9 && p.write) {
                while (i + run < ports.size() && ports[i + run].port == 0x3C9) ++run;
                out += 'd';
                out += std::to_string(run);
            } else if (p.port == 0x3C8 && p.write) {
                out += 'i';
                out += std::to_string(p.value);
            } else {
                out += '?';
                out += std::to_string(p.port);
            }
            out += " ";
            i += run;
        }
        if (!out.empty()) out.pop_back();
        return out;
    }

    static std::vector<Upload> uploads(const std::vector<platform::PortAccess>& ports)
    {
        std::vector<Upload> out;
        for (std::size_t i = 0; i < ports.size(); ++i) {
            const auto& p = ports[i];
            if (p.port == 0x3C8 && p.write) {
                const std::uint64_t since = i > 0 ? p.atNs - ports[i - 1].atNs : 0;
                out.push_back({platform::frameAt(p.atNs), since, {}});
            } else if (p.port == 0x3C9 && !out.empty()) {
                out.back().data.push_back(p.value);
            }
        }
        return out;
    }

    static Bytes dacNow() { return {platform::dac().begin(), platform::dac().end()}; }
    static Bytes paletteNow() { return {_palette.begin(), _palette.end()}; }

    // Bytes 0..63 over and over: every intensity in several places.
    static void fillRamp()
    {
        for (std::size_t j = 0; j < kPaletteBytes; ++j) _palette[j] = static_cast<std::uint8_t>(j % 64);
    }
};

TEST_F(PaletteTest, LoadPalDividesEveryFileByteByFour)
{
    Bytes file(768);
    for (std::size_t j = 0; j < file.size(); ++j) file[j] = static_cast<std::uint8_t>(j % 256);
    writeFile("kav.pal", file);

    const auto& ports = record([] { EXPECT_EQ(loadPal("kav.pal"), 0); });

    EXPECT_EQ(_palette[255], 63);
    EXPECT_EQ(_palette[252], 63);
    EXPECT_EQ(_palette[251], 62);
    EXPECT_EQ(_palette[4], 1);
    EXPECT_EQ(_palette[3], 0);
    EXPECT_EQ(_palette[256 + 4], 1);
    EXPECT_EQ(shape(ports), "i0 d768");  // no retrace wait
    EXPECT_EQ(uploads(ports).at(0).data, paletteNow());
    EXPECT_EQ(dacNow(), paletteNow());
}

TEST_F(PaletteTest, MissingFileTouchesNeitherTheCopyNorTheDac)
{
    fillRamp();
    const Bytes palette = paletteNow();
    const Bytes dac = dacNow();

    const auto& ports = record([] { EXPECT_EQ(loadPal("absent.pal"), -1); });

    EXPECT_TRUE(ports.empty());
    EXPECT_EQ(paletteNow(), palette);
    EXPECT_EQ(dacNow(), dac);
}

TEST_F(PaletteTest, ShortFileLeavesTheRestOfTheCopyToBeShiftedAgain)
{
    _palette.fill(40);
    writeFile("kav.pal", Bytes(300, 255));

    EXPECT_EQ(loadPal("kav.pal"), 0);

    Bytes expected(768, 10);
    std::fill_n(expected.begin(), 300, 63);
    EXPECT_EQ(paletteNow(), expected);
    EXPECT_EQ(dacNow(), expected);
}

TEST_F(PaletteTest, SingleEntryIsWrittenAsGivenWithoutWaiting)
{
    outOfRetrace();
    const auto& ports = record([] { setRGB(5, 10, 20, 63); });

    EXPECT_EQ(shape(ports), "i5 d3");
    EXPECT_EQ(Bytes(platform::dac().begin() + 15, platform::dac().begin() + 18), (Bytes{10, 20, 63}));
    EXPECT_EQ(paletteNow(), Bytes(768, 0));
}

TEST_F(PaletteTest, WholePaletteWritesFollowTheirRetraceWaits)
{
    struct Case {
        const char* what;
        bool startInRetrace;
        std::function<void()> run;
        const char* traffic;
    };
    const Bytes rgb(768, 33);
    const std::vector<Case> cases{
        {"setNRGB in a retrace writes at once", true, [&] { setNRGB(std::span<const std::uint8_t, 768>(rgb)); },
         "r+ i0 d768"},
        {"setNRGB waits for a retrace", false, [&] { setNRGB(std::span<const std::uint8_t, 768>(rgb)); },
         "r- r+ i0 d768"},
        {"brightCtrl lets the retrace end and waits for the next", true, [] { brightCtrl(50); },
         "r+ r- r+ i0 d768"},
        {"brightCtrl waits for a retrace", false, [] { brightCtrl(50); }, "r- r+ i0 d768"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.startInRetrace ? intoRetrace() : outOfRetrace();
        const auto& ports = record(c.run);
        EXPECT_EQ(shape(ports), c.traffic);
        // The index goes out right after the read that saw the retrace.
        EXPECT_LE(uploads(ports).at(0).sinceWaitNs, 2 * platform::kNsPerUs);
    }
}

TEST_F(PaletteTest, BrightnessScalesEveryByteRoundingDown)
{
    struct Case {
        std::uint8_t value;
        std::int16_t percent;
        std::uint8_t shown;
    };
    const Case cases[]{
        {63, 50, 31}, {1, 50, 0}, {2, 50, 1}, {63, 100, 63}, {17, 100, 17}, {63, 0, 0},
        {50, 99, 49}, {3, 33, 0},  {63, 1, 0},  {40, 75, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " at " + std::to_string(c.percent) + "%");
        _palette[7] = c.value;
        brightCtrl(c.percent);
        EXPECT_EQ(platform::dac()[7], c.shown);
        EXPECT_EQ(_palette[7], c.value);
    }
}

TEST_F(PaletteTest, ExitFadeGoesFromThePaletteToBlackOneFrameAStep)
{
    fillRamp();
    const Bytes palette = paletteNow();

    const auto steps = uploads(record(exitFade));

    ASSERT_EQ(steps.size(), 101u);
    EXPECT_EQ(steps.front().data, palette);
    EXPECT_EQ(steps[50].data[63], 31);
    EXPECT_EQ(steps.back().data, Bytes(768, 0));
    for (std::size_t k = 1; k < steps.size(); ++k) EXPECT_EQ(steps[k].frame, steps[k - 1].frame + 1) << k;
    EXPECT_EQ(paletteNow(), palette);
    EXPECT_EQ(dacNow(), Bytes(768, 0));
}

TEST_F(PaletteTest, WhiteFadesComputeEachStepBeforeTheirWait)
{
    fillRamp();
    const Bytes palette = paletteNow();
    std::string oneStep = "r- r+ i0 d768";
    std::string everyStep = oneStep;
    for (int i = 1; i < 64; ++i) everyStep += " " + oneStep;

    for (void (*fade)() : {whiteOut, whiteIn}) {
        outOfRetrace();
        const auto& ports = record(fade);
        EXPECT_EQ(shape(ports), everyStep);
        for (const Upload& step : uploads(ports)) EXPECT_LE(step.sinceWaitNs, 2 * platform::kNsPerUs);
        EXPECT_EQ(paletteNow(), palette);
    }
}

TEST_F(PaletteTest, WhiteFadeStepsRoundTheirOffsetsDown)
{
    fillRamp();  // byte j of the palette holds j % 64
    setRGB(0, 9, 9, 9);  // set aside by the fade: step 0 shows _palette again
    const auto out = uploads(record(whiteOut));
    const auto in = uploads(record(whiteIn));
    ASSERT_EQ(out.size(), 64u);
    ASSERT_EQ(in.size(), 64u);

    struct Case {
        const char* fade;
        int step;
        std::uint8_t value;  // in _palette
        std::uint8_t shown;
    };
    const Case cases[]{
        {"whiteOut", 0, 0, 0},   {"whiteOut", 1, 0, 1},   {"whiteOut", 1, 62, 62},
        {"whiteOut", 1, 1, 1},   {"whiteOut", 32, 0, 32}, {"whiteOut", 63, 0, 63},
        {"whiteIn", 0, 40, 63},  {"whiteIn", 1, 0, 62},   {"whiteIn", 32, 0, 31},
        {"whiteIn", 62, 1, 2},   {"whiteIn", 63, 0, 0},   {"whiteIn", 63, 62, 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fade) + " step " + std::to_string(c.step) + " of " +
                     std::to_string(c.value));
        const auto& steps = std::string(c.fade) == "whiteOut" ? out : in;
        EXPECT_EQ(steps[static_cast<std::size_t>(c.step)].data[c.value], c.shown);
    }
    EXPECT_EQ(out.front().data, paletteNow());
    EXPECT_EQ(out.back().data, Bytes(768, 63));
    EXPECT_EQ(in.front().data, Bytes(768, 63));
    EXPECT_EQ(in.back().data, paletteNow());
    EXPECT_EQ(dacNow(), paletteNow());
}

// A step of the exit fade takes about 1.7 ms of port time from the start of
// the retrace, longer than the blank that is left: the beam starts the next
// frame while the upload is still going. The rows it takes meanwhile show the
// entries sent so far in the new step and the rest in the old; from the row
// it reaches after the last write on, the frame is the new step throughout.
TEST_F(PaletteTest, AFadeStepThatRunsPastTheFrameStartSplitsThatFrameWhereTheUploadWas)
{
    fillRamp();
    const auto vga = dos::videoMemory();
    for (std::size_t i = 0; i < 64000; ++i) vga[i] = static_cast<std::uint8_t>(i % 320 % 256);
    brightCtrl(100);
    const auto& ports = record([] { brightCtrl(50); });
    const std::uint64_t lastWrite = ports.back().atNs;
    const std::uint64_t frame = platform::frameAt(lastWrite);
    ASSERT_GT(lastWrite, platform::rowStartNs(frame, 0)) << "the upload runs into the frame";
    std::uint64_t split = 0;
    while (platform::rowStartNs(frame, split) <= lastWrite) ++split;
    platform::advanceClock(platform::rowStartNs(frame, 199) + 1 - platform::nowNs());

    const auto& glass = platform::shownFrame().rgb;
    const auto colour = [&](std::size_t row, std::size_t column) {
        const std::size_t at = (row * 320 + column) * 3;
        return Bytes{glass[at], glass[at + 1], glass[at + 2]};
    };
    const auto expected = [](std::size_t entry, int percent) {
        Bytes rgb;
        for (std::size_t c = 0; c < 3; ++c) {
            const auto v = static_cast<std::uint8_t>(_palette[entry * 3 + c] * percent / 100);
            rgb.push_back(static_cast<std::uint8_t>(v << 2 | v >> 4));
        }
        return rgb;
    };
    EXPECT_GT(split, 0u);
    EXPECT_LT(split, 20u) << "only the top rows";
    EXPECT_EQ(colour(0, 0), expected(0, 50)) << "entry 0 was sent before the beam came";
    EXPECT_EQ(colour(0, 255), expected(255, 100)) << "entry 255 was not";
    for (std::size_t row = split; row < 200; ++row)
        for (std::size_t entry = 0; entry < 256; ++entry)
            ASSERT_EQ(colour(row, entry), expected(entry, 50)) << "row " << row << ", entry " << entry;
    EXPECT_NE(colour(split - 1, 255), expected(255, 50)) << "the row before the split is the last with the old";
}

}  // namespace
