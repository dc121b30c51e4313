// BIOS and DOS services: the wait, the console on the type-ahead buffer,
// the clock and the far heap.
#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <span>
#include <vector>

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

// What the BIOS puts in its buffer (scan code << 8 | character) for every key
// the hosts can press, alone and with Shift, Ctrl or Alt held, Num Lock on as
// after boot: an enhanced keyboard's BIOS; 0 where it stores nothing. The
// cursor block's character is E0h, and keypad Enter's and slash's scan code;
// Alt with keypad digits types that character code, stored when Alt is let go.
TEST_F(BiosTest, EveryKeyGivesTheBiosAnswerAloneAndWithShiftCtrlOrAlt)
{
    struct Answers {
        PcKey key;
        std::array<std::uint16_t, 4> plainShiftCtrlAlt;
    };
    static constexpr Answers answers[] = {
        {PcKey::Esc, {0x011B, 0x011B, 0x011B, 0x0100}},
        {PcKey::Digit1, {0x0231, 0x0221, 0x0000, 0x7800}},
        {PcKey::Digit2, {0x0332, 0x0340, 0x0300, 0x7900}},
        {PcKey::Digit3, {0x0433, 0x0423, 0x0000, 0x7A00}},
        {PcKey::Digit4, {0x0534, 0x0524, 0x0000, 0x7B00}},
        {PcKey::Digit5, {0x0635, 0x0625, 0x0000, 0x7C00}},
        {PcKey::Digit6, {0x0736, 0x075E, 0x071E, 0x7D00}},
        {PcKey::Digit7, {0x0837, 0x0826, 0x0000, 0x7E00}},
        {PcKey::Digit8, {0x0938, 0x092A, 0x0000, 0x7F00}},
        {PcKey::Digit9, {0x0A39, 0x0A28, 0x0000, 0x8000}},
        {PcKey::Digit0, {0x0B30, 0x0B29, 0x0000, 0x8100}},
        {PcKey::Minus, {0x0C2D, 0x0C5F, 0x0C1F, 0x8200}},
        {PcKey::Equals, {0x0D3D, 0x0D2B, 0x0000, 0x8300}},
        {PcKey::Backspace, {0x0E08, 0x0E08, 0x0E7F, 0x0E00}},
        {PcKey::Tab, {0x0F09, 0x0F00, 0x9400, 0xA500}},
        {PcKey::Q, {0x1071, 0x1051, 0x1011, 0x1000}},
        {PcKey::W, {0x1177, 0x1157, 0x1117, 0x1100}},
        {PcKey::E, {0x1265, 0x1245, 0x1205, 0x1200}},
        {PcKey::R, {0x1372, 0x1352, 0x1312, 0x1300}},
        {PcKey::T, {0x1474, 0x1454, 0x1414, 0x1400}},
        {PcKey::Y, {0x1579, 0x1559, 0x1519, 0x1500}},
        {PcKey::U, {0x1675, 0x1655, 0x1615, 0x1600}},
        {PcKey::I, {0x1769, 0x1749, 0x1709, 0x1700}},
        {PcKey::O, {0x186F, 0x184F, 0x180F, 0x1800}},
        {PcKey::P, {0x1970, 0x1950, 0x1910, 0x1900}},
        {PcKey::LeftBracket, {0x1A5B, 0x1A7B, 0x1A1B, 0x1A00}},
        {PcKey::RightBracket, {0x1B5D, 0x1B7D, 0x1B1D, 0x1B00}},
        {PcKey::Enter, {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00}},
        {PcKey::LeftCtrl, {0x0000, 0x0000, 0x0000, 0x0000}},
        {PcKey::A, {0x1E61, 0x1E41, 0x1E01, 0x1E00}},
        {PcKey::S, {0x1F73, 0x1F53, 0x1F13, 0x1F00}},
        {PcKey::D, {0x2064, 0x2044, 0x2004, 0x2000}},
        {PcKey::F, {0x2166, 0x2146, 0x2106, 0x2100}},
        {PcKey::G, {0x2267, 0x2247, 0x2207, 0x2200}},
        {PcKey::H, {0x2368, 0x2348, 0x2308, 0x2300}},
        {PcKey::J, {0x246A, 0x244A, 0x240A, 0x2400}},
        {PcKey::K, {0x256B, 0x254B, 0x250B, 0x2500}},
        {PcKey::L, {0x266C, 0x264C, 0x260C, 0x2600}},
        {PcKey::Semicolon, {0x273B, 0x273A, 0x0000, 0x2700}},
        {PcKey::Apostrophe, {0x2827, 0x2822, 0x0000, 0x2800}},
        {PcKey::Backquote, {0x2960, 0x297E, 0x0000, 0x2900}},
        {PcKey::LeftShift, {0x0000, 0x0000, 0x0000, 0x0000}},
        {PcKey::Backslash, {0x2B5C, 0x2B7C, 0x2B1C, 0x2B00}},
        {PcKey::Z, {0x2C7A, 0x2C5A, 0x2C1A, 0x2C00}},
        {PcKey::X, {0x2D78, 0x2D58, 0x2D18, 0x2D00}},
        {PcKey::C, {0x2E63, 0x2E43, 0x2E03, 0x2E00}},
        {PcKey::V, {0x2F76, 0x2F56, 0x2F16, 0x2F00}},
        {PcKey::B, {0x3062, 0x3042, 0x3002, 0x3000}},
        {PcKey::N, {0x316E, 0x314E, 0x310E, 0x3100}},
        {PcKey::M, {0x326D, 0x324D, 0x320D, 0x3200}},
        {PcKey::Comma, {0x332C, 0x333C, 0x0000, 0x3300}},
        {PcKey::Period, {0x342E, 0x343E, 0x0000, 0x3400}},
        {PcKey::Slash, {0x352F, 0x353F, 0x0000, 0x3500}},
        {PcKey::RightShift, {0x0000, 0x0000, 0x0000, 0x0000}},
        {PcKey::LeftAlt, {0x0000, 0x0000, 0x0000, 0x0000}},
        {PcKey::Space, {0x3920, 0x3920, 0x3920, 0x3920}},
        {PcKey::CapsLock, {0x0000, 0x0000, 0x0000, 0x0000}},
        {PcKey::F1, {0x3B00, 0x5400, 0x5E00, 0x6800}},
        {PcKey::F2, {0x3C00, 0x5500, 0x5F00, 0x6900}},
        {PcKey::F3, {0x3D00, 0x5600, 0x6000, 0x6A00}},
        {PcKey::F4, {0x3E00, 0x5700, 0x6100, 0x6B00}},
        {PcKey::F5, {0x3F00, 0x5800, 0x6200, 0x6C00}},
        {PcKey::F6, {0x4000, 0x5900, 0x6300, 0x6D00}},
        {PcKey::F7, {0x4100, 0x5A00, 0x6400, 0x6E00}},
        {PcKey::F8, {0x4200, 0x5B00, 0x6500, 0x6F00}},
        {PcKey::F9, {0x4300, 0x5C00, 0x6600, 0x7000}},
        {PcKey::F10, {0x4400, 0x5D00, 0x6700, 0x7100}},
        {PcKey::F11, {0x8500, 0x8700, 0x8900, 0x8B00}},
        {PcKey::NumLock, {0x0000, 0x0000, 0x0000, 0x0000}},
        {PcKey::ScrollLock, {0x0000, 0x0000, 0x0000, 0x0000}},
        {PcKey::Kp7, {0x4737, 0x4700, 0x7700, 0x0007}},
        {PcKey::Kp8, {0x4838, 0x4800, 0x8D00, 0x0008}},
        {PcKey::Kp9, {0x4939, 0x4900, 0x8400, 0x0009}},
        {PcKey::KpMinus, {0x4A2D, 0x4A2D, 0x8E00, 0x4A00}},
        {PcKey::Kp4, {0x4B34, 0x4B00, 0x7300, 0x0004}},
        {PcKey::Kp5, {0x4C35, 0x4C00, 0x8F00, 0x0005}},
        {PcKey::Kp6, {0x4D36, 0x4D00, 0x7400, 0x0006}},
        {PcKey::KpPlus, {0x4E2B, 0x4E2B, 0x9000, 0x4E00}},
        {PcKey::Kp1, {0x4F31, 0x4F00, 0x7500, 0x0001}},
        {PcKey::Kp2, {0x5032, 0x5000, 0x9100, 0x0002}},
        {PcKey::Kp3, {0x5133, 0x5100, 0x7600, 0x0003}},
        {PcKey::Kp0, {0x5230, 0x5200, 0x9200, 0x0000}},
        {PcKey::KpPeriod, {0x532E, 0x5300, 0x9300, 0x0000}},
        {PcKey::KpStar, {0x372A, 0x372A, 0x9600, 0x3700}},
        {PcKey::KpSlash, {0xE02F, 0xE02F, 0x9500, 0xA400}},
        {PcKey::KpEnter, {0xE00D, 0xE00D, 0xE00A, 0xA600}},
        {PcKey::Insert, {0x52E0, 0x52E0, 0x92E0, 0xA200}},
        {PcKey::Home, {0x47E0, 0x47E0, 0x77E0, 0x9700}},
        {PcKey::PageUp, {0x49E0, 0x49E0, 0x84E0, 0x9900}},
        {PcKey::Delete, {0x53E0, 0x53E0, 0x93E0, 0xA300}},
        {PcKey::End, {0x4FE0, 0x4FE0, 0x75E0, 0x9F00}},
        {PcKey::PageDown, {0x51E0, 0x51E0, 0x76E0, 0xA100}},
        {PcKey::Up, {0x48E0, 0x48E0, 0x8DE0, 0x9800}},
        {PcKey::Left, {0x4BE0, 0x4BE0, 0x73E0, 0x9B00}},
        {PcKey::Down, {0x50E0, 0x50E0, 0x91E0, 0xA000}},
        {PcKey::Right, {0x4DE0, 0x4DE0, 0x74E0, 0x9D00}},
    };
    static_assert(std::size(answers) == platform::kKeyCount);
    constexpr std::array<const char*, 4> forms{"plain", "Shift", "Ctrl", "Alt"};
    constexpr std::array<PcKey, 4> modifiers{PcKey::Count, PcKey::LeftShift, PcKey::LeftCtrl, PcKey::LeftAlt};
    for (const Answers& a : answers) {
        for (std::size_t form = 0; form < forms.size(); ++form) {
            platform::bootMachine();
            const PcKey modifier = modifiers[form];
            if (modifier != PcKey::Count) platform::pressKey(modifier);
            tap(a.key);
            if (modifier != PcKey::Count) tap(modifier);
            std::vector<std::uint16_t> stored;
            const platform::BiosState& bios = platform::state().bios;
            for (std::size_t i = 0; i < bios.count; ++i) stored.push_back(bios.buffer[(bios.head + i) % bios.buffer.size()]);
            const std::uint16_t expected = a.plainShiftCtrlAlt[form];
            EXPECT_EQ(stored, expected ? std::vector<std::uint16_t>{expected} : std::vector<std::uint16_t>{})
                << forms[form] << " + key " << static_cast<int>(a.key);
        }
    }
}

// One key, read the three ways a program can: INT 16h's enhanced service
// (what the buffer holds), its compatible service (the 84-key keyboard's
// forms; none for a key it passes over) and DOS's console, which reads the
// enhanced service and turns the cursor block's E0h into the 00h of an
// extended key.
TEST_F(BiosTest, AKeyReadsThroughTheEnhancedAndCompatibleServicesAndDosConsole)
{
    constexpr std::uint16_t kPassedOver = 0xFFFF;
    const struct {
        const char* what;
        PcKey modifier;  // PcKey::Count for none
        PcKey key;
        std::uint16_t enhanced, compatible;
        std::vector<int> console;
    } cases[] = {
        {"a", PcKey::Count, PcKey::A, 0x1E61, 0x1E61, {'a'}},
        {"F10", PcKey::Count, PcKey::F10, 0x4400, 0x4400, {0, 0x44}},
        {"F11", PcKey::Count, PcKey::F11, 0x8500, kPassedOver, {0, 0x85}},
        {"Shift+F11", PcKey::LeftShift, PcKey::F11, 0x8700, kPassedOver, {0, 0x87}},
        {"Up", PcKey::Count, PcKey::Up, 0x48E0, 0x4800, {0, 0x48}},
        {"keypad 8, Num Lock off by Shift", PcKey::LeftShift, PcKey::Kp8, 0x4800, 0x4800, {0, 0x48}},
        {"Ctrl+Up", PcKey::LeftCtrl, PcKey::Up, 0x8DE0, kPassedOver, {0, 0x8D}},
        {"Ctrl+Home", PcKey::LeftCtrl, PcKey::Home, 0x77E0, 0x7700, {0, 0x77}},
        {"Alt+Up", PcKey::LeftAlt, PcKey::Up, 0x9800, kPassedOver, {0, 0x98}},
        {"keypad Enter", PcKey::Count, PcKey::KpEnter, 0xE00D, 0x1C0D, {13}},
        {"Ctrl+keypad Enter", PcKey::LeftCtrl, PcKey::KpEnter, 0xE00A, 0x1C0A, {10}},
        {"keypad /", PcKey::Count, PcKey::KpSlash, 0xE02F, 0x352F, {'/'}},
        {"Alt+keypad 2 2 4: the character E0h", PcKey::LeftAlt, PcKey::Count, 0x00E0, 0x00E0, {0xE0}},
    };
    const auto type = [&](const auto& c) {
        platform::bootMachine();
        if (c.modifier != PcKey::Count) platform::pressKey(c.modifier);
        if (c.key != PcKey::Count) tap(c.key);
        else for (const PcKey digit : {PcKey::Kp2, PcKey::Kp2, PcKey::Kp4}) tap(digit);
        if (c.modifier != PcKey::Count) tap(c.modifier);
    };
    const auto read = [](std::uint8_t ah) {
        dos::REGS r;
        r.ax = static_cast<std::uint16_t>(ah << 8);
        dos::int86(0x16, r, r);
        return r;
    };
    for (const auto& c : cases) {
        type(c);
        EXPECT_EQ(read(0x11).ax, c.enhanced) << c.what << ": a look";
        EXPECT_EQ(read(0x10).ax, c.enhanced) << c.what;
        EXPECT_TRUE(read(0x11).zero) << c.what << ": taken";

        type(c);
        const dos::REGS look = read(0x01);
        EXPECT_EQ(look.zero, c.compatible == kPassedOver) << c.what;
        if (c.compatible != kPassedOver) {
            EXPECT_EQ(look.ax, c.compatible) << c.what << ": a look";
            EXPECT_EQ(read(0x00).ax, c.compatible) << c.what;
        }
        EXPECT_EQ(platform::state().bios.count, 0) << c.what << ": a key passed over is gone";

        type(c);
        std::vector<int> console;
        while (dos::kbhit()) console.push_back(dos::getch());
        EXPECT_EQ(console, c.console) << c.what;
    }
}

// pcxshow's exit status is getch()'s first byte: an Alt+letter ends it with 0.
TEST_F(BiosTest, AltLetterReadsAsAnExtendedKey)
{
    platform::pressKey(PcKey::LeftAlt);
    tap(PcKey::A);
    platform::releaseKey(PcKey::LeftAlt);
    EXPECT_EQ(dos::getch(), 0);
    EXPECT_EQ(dos::getch(), 0x1E);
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

TEST_F(BiosTest, AProgramsBlocksAreFreedWhenTheNextProgramTakesTheMachine)
{
    platform::setFreeMemory(100'000);
    const auto kept = dos::farmalloc(30'000);
    dos::farfree(dos::farmalloc(20'000));
    ASSERT_EQ(platform::state().memory.freeMemory, 70'000u);
    platform::attachMachine(platform::state());  // the program ended without freeing `kept`
    EXPECT_EQ(platform::state().memory.freeMemory, 100'000u);
    EXPECT_EQ(platform::state().memory.blockCount, 0u);
    const auto next = dos::farmalloc(40'000);
    dos::farfree(kept);  // its memory is the next program's now: nothing changes
    EXPECT_EQ(platform::state().memory.freeMemory, 60'000u);
    dos::farfree(next);
    EXPECT_EQ(platform::state().memory.freeMemory, 100'000u);
}

TEST_F(BiosTest, FarHeapRefusesABlockPastTheLastItCanHold)
{
    std::vector<std::span<std::uint8_t>> blocks;
    for (std::size_t i = 0; i < platform::kMemoryBlocks; ++i) blocks.push_back(dos::farmalloc(16));
    EXPECT_TRUE(std::ranges::none_of(blocks, [](auto b) { return b.empty(); }));
    EXPECT_TRUE(dos::farmalloc(16).empty());
    dos::farfree(blocks.back());
    EXPECT_EQ(dos::farmalloc(16).size(), 16u);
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
