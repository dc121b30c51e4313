// Rectangles moved in one call (farmemcpyRows), and runs of them announced
// ahead (RowMovesAhead), take, to the nanosecond, the machine time of a loop
// of farmemcpy calls, one a row, and whatever falls due on the way (the
// beam's rows, a key's interrupt) happens at the same time and sees the same
// rows moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/cpu.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "support/speed_profiles.h"
#include "support/machine_fixture.h"

namespace {

constexpr std::size_t kPitch = 320;

struct Trace {
    std::vector<std::uint64_t> movedAtNs;  // the clock after each rectangle
    std::vector<std::uint8_t> glass;       // what the monitor shows at the end
    bool keyWaiting = false;
    bool operator==(const Trace&) const = default;
};

// Rectangles of Rows rows of RowBytes bytes, from varied places of a
// patterned source into main memory or video memory, for at least 2 ms of
// machine time; a key goes down 0.3 ms in.
enum class Moves : std::uint8_t { RowByRow, InOneCall, AnnouncedAhead };

// AnnouncedAhead moves `count` rectangles in one call each, all their rows
// announced ahead (RowMovesAhead), and traces only the clock at the end: in
// between, the clock runs ahead of the moves.
template <std::size_t RowBytes, std::size_t Rows>
Trace moveRectangles(platform::SpeedName speed, bool toVideo, Moves how, std::size_t count = 0)
{
    platform::bootMachine(platform::speedProfile(speed));
    platform::setVideoMode(platform::VideoMode::Graphics);
    dos::spendCycles(7);  // a fraction of a nanosecond owed from here on at unlimited speed
    const std::uint64_t start = platform::nowNs();
    platform::at(start + 300'000, [] { platform::pressKey(platform::PcKey::A); });

    std::vector<std::uint8_t> source(64000), ram(64000);
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i * 7 + i / 320);
    const std::span<std::uint8_t> memory = toVideo ? std::span<std::uint8_t>(dos::videoMemory()) : std::span(ram);
    const std::span<const std::uint8_t> from(source);

    Trace trace;
    if (how == Moves::AnnouncedAhead) {
        const dos::RowMovesAhead ahead(RowBytes, count * Rows);
        for (std::size_t move = 0; move < count; ++move)
            dos::farmemcpyRows<RowBytes>(memory.subspan(move * 37 % 2000), kPitch, from.subspan(move * 11 % 3000), kPitch,
                                         Rows);
        trace.movedAtNs.push_back(platform::nowNs());
    }
    for (std::size_t move = 0; how != Moves::AnnouncedAhead && (platform::nowNs() < start + 2'000'000 || move < 3);
         ++move) {
        const auto dst = memory.subspan(move * 37 % 2000);
        const auto src = from.subspan(move * 11 % 3000);
        if (how == Moves::InOneCall) {
            dos::farmemcpyRows<RowBytes>(dst, kPitch, src, kPitch, Rows);
        } else {
            for (std::size_t r = 0; r < Rows; ++r)
                dos::farmemcpy(dst.subspan(r * kPitch, RowBytes), src.subspan(r * kPitch, RowBytes));
        }
        trace.movedAtNs.push_back(platform::nowNs());
    }
    const auto& shown = platform::shownFrame().rgb;
    trace.glass.assign(shown.begin(), shown.end());
    trace.keyWaiting = dos::kbhit() != 0;
    return trace;
}

class BlockMoveTest : public MachineTest {};

TEST_F(BlockMoveTest, ARectangleInOneCallTakesTheTimeOfItsRowsAndMeetsTheSameEvents)
{
    for (const auto& [name, speed] : speedProfiles()) {
        for (const bool toVideo : {false, true}) {
            SCOPED_TRACE(testing::Message() << "speed " << name << (toVideo ? ", video" : ", ram"));
            const Trace tiles = moveRectangles<20, 20>(speed, toVideo, Moves::InOneCall);
            EXPECT_EQ(tiles, (moveRectangles<20, 20>(speed, toVideo, Moves::RowByRow))) << "a tile";
            EXPECT_TRUE(tiles.keyWaiting);
            // The window of the walking programs.
            EXPECT_EQ((moveRectangles<280, 160>(speed, toVideo, Moves::InOneCall)),
                      (moveRectangles<280, 160>(speed, toVideo, Moves::RowByRow)))
                << "the window";
            // Three bytes a row cost a fraction of a nanosecond over whole
            // ones at unlimited speed: the fraction carried changes every row.
            EXPECT_EQ((moveRectangles<3, 50>(speed, toVideo, Moves::InOneCall)),
                      (moveRectangles<3, 50>(speed, toVideo, Moves::RowByRow)))
                << "narrow rows";
        }
    }
}

TEST_F(BlockMoveTest, RowsAnnouncedAheadEndWhereTheirMovesEndAndMeetTheSameEvents)
{
    const auto lastOnly = [](Trace trace) {
        trace.movedAtNs = {trace.movedAtNs.back()};
        return trace;
    };
    for (const auto& [name, speed] : speedProfiles()) {
        for (const bool toVideo : {false, true}) {
            SCOPED_TRACE(testing::Message() << "speed " << name << (toVideo ? ", video" : ", ram"));
            const Trace tiles = moveRectangles<20, 20>(speed, toVideo, Moves::RowByRow);
            const Trace ahead = moveRectangles<20, 20>(speed, toVideo, Moves::AnnouncedAhead, tiles.movedAtNs.size());
            EXPECT_EQ(ahead, lastOnly(tiles)) << "tiles";
            EXPECT_TRUE(ahead.keyWaiting);
            const Trace narrow = moveRectangles<3, 50>(speed, toVideo, Moves::RowByRow);
            EXPECT_EQ((moveRectangles<3, 50>(speed, toVideo, Moves::AnnouncedAhead, narrow.movedAtNs.size())),
                      lastOnly(narrow))
                << "narrow rows";
        }
    }
}

}  // namespace
