// The keyboard driver on a headless machine, through the machine's keyboard,
// its controller and interrupt delivery: physical keys go in, the key tables
// come out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demobase/keyboard.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "support/machine_fixture.h"

namespace {

using platform::PcKey;

constexpr std::uint64_t kMs = platform::kNsPerMs;

class KeyboardTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        clearTables();
    }

    static void clearTables()
    {
        for (auto& s : _KS) s = 0;
        for (auto& e : _KE) e = 0;
        _KBHIT = 0;
    }

    // Let the machine run as a program's loop would, so that the bytes on
    // the wire arrive and the handler sees them.
    static void run(std::uint64_t ns)
    {
        platform::advanceClock(ns);
        dos::enable();
    }
    static void press(PcKey key)
    {
        platform::pressKey(key);
        run(10 * kMs);
    }
    static void release(PcKey key)
    {
        platform::releaseKey(key);
        run(10 * kMs);
    }

    static int ks(std::size_t code) { return _KS[code]; }
    static int ke(std::size_t code) { return _KE[code]; }
    static int kbhit() { return _KBHIT; }

    // The codes whose _KE entry is set.
    static std::vector<int> pressed()
    {
        std::vector<int> codes;
        for (std::size_t i = 0; i < _KE.size(); ++i)
            if (_KE[i] != 0) codes.push_back(static_cast<int>(i));
        return codes;
    }
    static int held()
    {
        int n = 0;
        for (const auto& s : _KS) n += s != 0;
        return n;
    }

    static std::vector<std::uint8_t> writesTo(std::uint16_t port)
    {
        std::vector<std::uint8_t> values;
        for (const auto& p : platform::portRecord())
            if (p.write && p.port == port) values.push_back(p.value);
        return values;
    }
    static std::size_t readsOf(std::uint16_t port)
    {
        std::size_t n = 0;
        for (const auto& p : platform::portRecord()) n += !p.write && p.port == port;
        return n;
    }
};

TEST_F(KeyboardTest, EachKeyTheProgramsReadGivesOneCodeOnPressAndOneOnRelease)
{
    struct Key {
        PcKey key;
        int code;
    };
    const Key keys[]{
        {PcKey::Space, kKeySpace}, {PcKey::Kp8, kKeyPad8}, {PcKey::Kp4, kKeyPad4},
        {PcKey::Kp5, kKeyPad5},    {PcKey::Kp6, kKeyPad6}, {PcKey::Kp2, kKeyPad2},
        {PcKey::Down, kKeyDown},   {PcKey::Left, kKeyLeft}, {PcKey::Esc, kKeyEsc},
        {PcKey::Up, kKeyUp},       {PcKey::Right, kKeyRight},
    };
    setNewKBDInt();
    for (const bool numLockTapped : {false, true}) {
        if (numLockTapped) {
            press(PcKey::NumLock);
            release(PcKey::NumLock);
        }
        for (const Key& k : keys) {
            SCOPED_TRACE("code " + std::to_string(k.code) + (numLockTapped ? " after Num Lock" : ""));
            clearTables();
            press(k.key);
            EXPECT_EQ(pressed(), std::vector<int>{k.code});  // no prefix, no second byte
            EXPECT_EQ(ks(static_cast<std::size_t>(k.code)), 1);
            EXPECT_EQ(kbhit(), k.code);
            release(k.key);
            EXPECT_EQ(held(), 0);
            EXPECT_EQ(pressed(), std::vector<int>{k.code});  // a tap between polls still counts
            EXPECT_EQ(kbhit(), k.code);
        }
    }
}

TEST_F(KeyboardTest, HoldingAKeyGivesOnePressAndNoRepeats)
{
    // Without the driver the same hold fills the BIOS buffer with repeats.
    platform::pressKey(PcKey::X);
    run(2000 * kMs);
    platform::releaseKey(PcKey::X);
    run(10 * kMs);
    EXPECT_GT(platform::state().bios.count, 5);

    setNewKBDInt();
    press(PcKey::Space);
    ASSERT_EQ(ke(kKeySpace), 1);
    _KE[kKeySpace] = 0;
    _KBHIT = 0;
    run(2000 * kMs);
    EXPECT_EQ(ks(kKeySpace), 1);
    EXPECT_EQ(ke(kKeySpace), 0);
    EXPECT_EQ(kbhit(), 0);
}

TEST_F(KeyboardTest, LatestPressWinsKbhitWhileEarlierKeysStayHeld)
{
    setNewKBDInt();
    press(PcKey::Kp6);
    press(PcKey::Space);
    EXPECT_EQ(kbhit(), kKeySpace);
    EXPECT_EQ(ks(kKeyPad6), 1);
    press(PcKey::Kp4);
    EXPECT_EQ(kbhit(), kKeyPad4);
    release(PcKey::Space);
    EXPECT_EQ(kbhit(), kKeyPad4);  // releases never change it
    EXPECT_EQ(ks(kKeyPad6), 1);
    EXPECT_EQ(ks(kKeySpace), 0);
    EXPECT_EQ(pressed(), (std::vector<int>{kKeySpace, kKeyPad4, kKeyPad6}));
}

TEST_F(KeyboardTest, AcknowledgeReachingTheHandlerCountsAsARelease)
{
    setNewKBDInt();
    _KS[122] = 1;
    _KE[122] = 1;
    _KBHIT = 9;
    platform::keyboardSendsRaw(0xFA);
    run(10 * kMs);
    EXPECT_EQ(ks(122), 0);
    EXPECT_EQ(ke(122), 1);
    EXPECT_EQ(kbhit(), 9);
    EXPECT_EQ(held(), 0);
}

TEST_F(KeyboardTest, DriverKeepsKeysFromTheBiosAndRestoreGivesThemBack)
{
    const dos::InterruptHandler bios = dos::getvect(9);
    platform::recordPorts(true);
    setNewKBDInt();
    EXPECT_EQ(writesTo(0x60), (std::vector<std::uint8_t>{0xF0, 0x03, 0xF8}));
    EXPECT_EQ(oldKBD, bios);
    EXPECT_EQ(dos::getvect(9), keyStatusCheck);
    EXPECT_EQ(platform::state().keyboard.scanSet, 3);

    press(PcKey::A);
    release(PcKey::A);
    EXPECT_EQ(dos::kbhit(), 0);
    const std::vector<int> seen = pressed();

    platform::recordPorts(true);
    restoreKBDInt();
    EXPECT_EQ(writesTo(0x60), (std::vector<std::uint8_t>{0xF0, 0x02}));
    EXPECT_EQ(dos::getvect(9), bios);
    EXPECT_EQ(platform::state().keyboard.scanSet, 2);
    EXPECT_EQ(pressed(), seen);  // the tables keep what they had

    platform::at(platform::nowNs() + 100 * kMs, [] { platform::pressKey(PcKey::X); });
    platform::at(platform::nowNs() + 150 * kMs, [] { platform::releaseKey(PcKey::X); });
    EXPECT_EQ(dos::getch(), 'x');
    EXPECT_EQ(pressed(), seen);
}

TEST_F(KeyboardTest, SendGivesUpOnAKeyboardThatRefuses)
{
    struct Case {
        const char* what;
        platform::KeyboardReply reply;
        std::int16_t result;
        std::size_t writes;
        std::size_t minStatusReads, maxStatusReads;
    };
    const Case cases[]{
        {"acknowledges", platform::KeyboardReply::Normal, 0, 1, 1, 60000},
        {"asks for every byte again", platform::KeyboardReply::Resend, -1, 3, 3, 60000},
        {"never answers", platform::KeyboardReply::Silent, -1, 3, 3 * 60000, 6 * 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::bootMachine();
        platform::setKeyboardReply(c.reply);
        platform::recordPorts(true);
        EXPECT_EQ(sendKBD(0xF4), c.result);
        EXPECT_EQ(writesTo(0x60), std::vector<std::uint8_t>(c.writes, 0xF4));
        EXPECT_EQ(readsOf(0x60), c.writes);
        EXPECT_GE(readsOf(0x64), c.minStatusReads);
        EXPECT_LE(readsOf(0x64), c.maxStatusReads);
        EXPECT_TRUE(platform::state().interrupts.enabled);
    }
}

TEST_F(KeyboardTest, RefusedSetThreeLeavesTheKeyboardInSetTwoWithTheHandlerInstalled)
{
    platform::setKeyboardReply(platform::KeyboardReply::Resend);
    setNewKBDInt();
    EXPECT_EQ(dos::getvect(9), keyStatusCheck);
    EXPECT_EQ(platform::state().keyboard.scanSet, 2);
}

}  // namespace
