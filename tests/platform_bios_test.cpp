// BIOS and DOS services: the wait, the console on the type-ahead buffer,
// the clock and the far heap.
#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/machine.h"
#include "support/machine_fixture.h"

namespace {

using platform::PcKey;

class BiosTest : public MachineTest {
protected:
    void tap(PcKey key)
    {
        platform::pressKey(key);
        platform::advanceClock(20 * platform::kNsPerMs);
        platform::releaseKey(key);
        platform::advanceClock(20 * platform::kNsPerMs);
    }
};

TEST_F(BiosTest, WaitServiceTakesCxDxMicroseconds)
{
    const std::uint64_t start = platform::nowNs();
    dos::REGS r;
    r.ax = 0x8600;
    r.cx = 0x0016;
    r.dx = 0xE360;  // 1 500 000 us
    dos::int86(0x15, r, r);
    const std::uint64_t waited = platform::nowNs() - start;
    EXPECT_GE(waited, 1'500'000'000u);
    EXPECT_LT(waited, 1'500'000'000u + 100'000u);
}

TEST_F(BiosTest, ConsoleReadsCharactersAndExtendedKeys)
{
    tap(PcKey::A);
    platform::pressKey(PcKey::LeftShift);
    tap(PcKey::A);
    platform::releaseKey(PcKey::LeftShift);
    tap(PcKey::Up);      // the cursor block: 0, then the scan code
    tap(PcKey::Kp8);     // the keypad with Num Lock on: a digit
    tap(PcKey::Esc);
    ASSERT_TRUE(dos::kbhit());
    EXPECT_EQ(dos::getch(), 'a');
    EXPECT_EQ(dos::getch(), 'A');
    EXPECT_EQ(dos::getch(), 0);
    EXPECT_EQ(dos::getch(), 0x48);
    EXPECT_EQ(dos::getch(), '8');
    EXPECT_EQ(dos::getch(), 27);
    EXPECT_FALSE(dos::kbhit());
}

TEST_F(BiosTest, HeldKeyRepeatsInSetTwo)
{
    platform::pressKey(PcKey::X);
    platform::advanceClock(1000 * platform::kNsPerMs);  // 500 ms delay, then 10.9 per second
    platform::releaseKey(PcKey::X);
    platform::advanceClock(20 * platform::kNsPerMs);
    int count = 0;
    while (dos::kbhit()) {
        EXPECT_EQ(dos::getch(), 'x');
        ++count;
    }
    EXPECT_GE(count, 5);
    EXPECT_LE(count, 7);
}

TEST_F(BiosTest, ClockCountsEighteenPointTwoTicksASecond)
{
    EXPECT_EQ(dos::clock(), 0);
    platform::advanceClock(10'000 * platform::kNsPerMs);
    EXPECT_EQ(dos::clock(), 182);
}

TEST_F(BiosTest, FarHeapRefusesWhatItDoesNotHave)
{
    platform::setFreeMemory(100'000);
    const auto a = dos::farmalloc(64000);
    EXPECT_EQ(a.size(), 64000u);
    EXPECT_TRUE(dos::farmalloc(64000).empty());
    dos::farfree(a);
    EXPECT_EQ(dos::farmalloc(64000).size(), 64000u);
}

TEST_F(BiosTest, VideoMemoryCostsWhatTheCardsBusTakes)
{
    const struct {
        platform::SpeedName speed;
        std::uint64_t videoNs;  // 10 000 bytes to video memory
        std::uint64_t ramNs;    // 10 000 bytes within main memory
    } cases[] = {{platform::SpeedName::Dx2_66, 500'000, 400'000},        // 20 MB/s local bus
                 {platform::SpeedName::Dx2_66_Isa, 5'000'000, 400'000},  // 2 MB/s ISA
                 {platform::SpeedName::Dx40_386, 6'000'000, 1'000'000}};
    std::vector<std::uint8_t> ram(10000), other(10000);
    for (const auto& c : cases) {
        platform::bootMachine(platform::speedProfile(c.speed));
        std::uint64_t start = platform::nowNs();
        dos::farmemcpy(ram, other);
        EXPECT_EQ(platform::nowNs() - start, c.ramNs);
        start = platform::nowNs();
        dos::farmemcpy(dos::videoMemory().first(10000), other);
        EXPECT_EQ(platform::nowNs() - start, c.videoNs);
    }
}

TEST_F(BiosTest, WordReadIsSixteenBitLittleEndian)
{
    const std::uint8_t bytes[] = {0x34, 0x12, 0xFF, 0xFF, 0x01};
    writeFile("w.bin", bytes);
    dos::DosFile f("w.bin", "rb");
    ASSERT_TRUE(f);
    EXPECT_EQ(dos::getw(f), 0x1234);
    EXPECT_EQ(dos::getw(f), -1);
    EXPECT_EQ(dos::getw(f), EOF);  // one byte left is not a word
}

TEST_F(BiosTest, DirectorySearchMatchesTheDosWay)
{
    const std::uint8_t bytes[] = {1, 2, 3};
    for (const char* name : {"hangul.fnt", "English.Fnt", "kav.pal", "KAV.MAP"}) writeFile(name, bytes);
    dos::ffblk blk;
    ASSERT_EQ(dos::findfirst("HANGUL.FNT", blk), 0);  // no case
    EXPECT_EQ(blk.ff_name, "hangul.fnt");
    EXPECT_EQ(blk.ff_fsize, 3u);
    EXPECT_EQ(dos::findnext(blk), -1);

    std::vector<std::string> names;
    for (int found = dos::findfirst("kav.*", blk); found == 0; found = dos::findnext(blk)) names.push_back(blk.ff_name);
    EXPECT_EQ(names, (std::vector<std::string>{"KAV.MAP", "kav.pal"}));  // in name order
    EXPECT_EQ(dos::findfirst("?nglish.fn?", blk), 0);
    EXPECT_EQ(blk.ff_name, "English.Fnt");
    EXPECT_EQ(dos::findfirst("*.pcx", blk), -1);
}

}  // namespace
