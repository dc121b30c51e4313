// The machine's keyboard path as the programs depend on it: a program that
// halts waiting for a key gets it, the window host passes one press per
// physical press, and the platform puts the keyboard back at the end.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

#include "demobase/keyboard.h"
#include "platform/vga_timing.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/program_keymaps.h"
#include "platform/shared_machine.h"

namespace {

using platform::PcKey;

constexpr std::uint64_t kMs = platform::kNsPerMs;

int biosKeys() { return platform::state().bios.count; }

// A key pressed by a timed action leaves its byte due at once; idling must
// send it rather than wait "until now" for ever.
TEST(PlatformKeyboard, IdleDeliversAKeyPressedWhileTheProgramWaits)
{
    platform::bootMachine();
    platform::at(100 * kMs, [] { platform::pressKey(PcKey::X); });
    int idles = 0;
    while (biosKeys() == 0 && idles < 1000) {
        dos::idle();
        ++idles;
    }
    EXPECT_EQ(biosKeys(), 1);
    EXPECT_LT(idles, 50);
}

// A key already held when a program switches the keyboard to make/release
// mode stops repeating: the driver sees no press that nobody made.
TEST(PlatformKeyboard, HeldKeyStopsRepeatingWhenItsModeLosesTheRepeat)
{
    platform::bootMachine();
    platform::pressKey(PcKey::Kp5);  // set 2: it repeats after 500 ms
    platform::advanceClock(10 * kMs);
    setNewKBDInt();
    for (auto& e : _KE) e = 0;
    platform::advanceClock(2000 * kMs);
    dos::enable();
    EXPECT_EQ(_KE[76], 0);
    restoreKBDInt();
}

// While a byte waits in the controller's output buffer, the controller holds
// the keyboard's clock line: the next byte waits on the keyboard's side
// instead of overwriting the first.
TEST(PlatformKeyboard, TheControllerTakesNoByteWhileTheLastIsUnread)
{
    platform::bootMachine();
    dos::disable();  // no handler reads port 60h
    platform::pressKey(PcKey::X);
    platform::pressKey(PcKey::Y);
    platform::advanceClock(10 * kMs);
    EXPECT_EQ(dos::inportb(0x60), 0x2D);  // X in set 1
    EXPECT_EQ(dos::inportb(0x64) & 1, 0) << "Y is only now on its way";
    platform::advanceClock(2 * kMs);
    EXPECT_EQ(dos::inportb(0x64) & 1, 1);
    EXPECT_EQ(dos::inportb(0x60), 0x15);  // Y
}

// Bit 1 of the interrupt controller's mask (port 21h) holds IRQ1 back; the
// byte is delivered at the first safe point once it is cleared.
TEST(PlatformKeyboard, MaskedIrqOneWaitsUntilItIsUnmasked)
{
    platform::bootMachine();
    setNewKBDInt();
    for (auto& e : _KE) e = 0;
    dos::outportb(0x21, 0x02);
    EXPECT_EQ(dos::inportb(0x21), 0x02);
    platform::pressKey(PcKey::Space);
    platform::advanceClock(10 * kMs);
    dos::enable();
    EXPECT_EQ(_KE[57], 0);
    dos::outportb(0x21, 0x00);
    EXPECT_EQ(_KE[57], 1);
    restoreKBDInt();
}

TEST(PlatformKeyboard, ShutdownPutsBackTheKeyboardAProgramLeftInstalled)
{
    platform::bootMachine();
    const dos::InterruptHandler bios = dos::getvect(9);
    setNewKBDInt();
    ASSERT_EQ(platform::state().keyboard.scanSet, 3);

    platform::stopHost();  // what an error exit, a closed window or the time-out runs

    EXPECT_EQ(dos::getvect(9), bios);
    EXPECT_EQ(platform::state().keyboard.scanSet, 2);
    platform::at(platform::nowNs() + 10 * kMs, [] { platform::pressKey(PcKey::X); });
    platform::at(platform::nowNs() + 60 * kMs, [] { platform::releaseKey(PcKey::X); });
    EXPECT_EQ(dos::getch(), 'x');
}

TEST(PlatformKeyboard, WindowHostTurnsNoSdlRepeatIntoAPress)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform::bootMachine();
    if (!platform::startWindow(platform::Settings{}, "platform_keyboard_test").empty())
        GTEST_SKIP() << "SDL cannot open even a dummy window here";
    const auto push = [](Uint32 type, Uint8 repeat) {
        SDL_Event e{};
        e.key.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = SDL_SCANCODE_X;
        SDL_PushEvent(&e);
    };
    push(SDL_KEYDOWN, 0);
    for (int i = 0; i < 5; ++i) push(SDL_KEYDOWN, 1);
    push(SDL_KEYUP, 0);
    const std::uint64_t end = platform::nowNs() + 100 * kMs;  // less than the keyboard's own repeat delay
    while (platform::nowNs() < end) dos::idle();
    platform::stopWindow();

    ASSERT_EQ(biosKeys(), 1);
    EXPECT_EQ(dos::getch(), 'x');
}

void pushKey(Uint32 type, SDL_Scancode code)
{
    SDL_Event e{};
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
}

// The window host on SDL's dummy driver, which takes events pushed into its queue.
// Settings with the user's key map `text` (empty: a map set to nothing).
platform::Settings userKeyMap(std::string_view text)
{
    platform::Settings settings;
    settings.keymap = platform::parseKeyMap(text);
    settings.keymapSet = true;
    return settings;
}

class WindowHost : public ::testing::Test {
protected:
    void open(const platform::Settings& settings, const std::string& program = "platform_keyboard_test")
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        platform::bootMachine();
        if (!platform::startWindow(settings, program).empty())
            GTEST_SKIP() << "SDL cannot open even a dummy window here";
        opened = true;
    }
    void TearDown() override
    {
        if (opened) platform::stopWindow();
    }
    bool opened = false;
};

// A program's own window steers with the user's key map, else with the
// program's default one, however the program was started.
TEST_F(WindowHost, MappedHostKeyReachesTheProgramAsThePcKey)
{
    const struct {
        const platform::Settings settings;
        const char* program;
        SDL_Scancode host;
        std::uint8_t scan;  // of the key the BIOS stored
    } cases[] = {
        {userKeyMap("x=esc"), "platform_keyboard_test", SDL_SCANCODE_X, 0x01},  // Esc
        {platform::Settings{}, "tileroll", SDL_SCANCODE_UP, 0x4C},                // keypad 5
        {userKeyMap(""), "tileroll", SDL_SCANCODE_UP, 0x48},
        {platform::Settings{}, "fieldwalk", SDL_SCANCODE_UP, 0x48},
    };
    for (const auto& c : cases) {
        open(c.settings, c.program);
        if (!opened) return;
        pushKey(SDL_KEYDOWN, c.host);
        pushKey(SDL_KEYUP, c.host);
        const std::uint64_t end = platform::nowNs() + 100 * kMs;
        while (platform::nowNs() < end) dos::idle();
        const platform::BiosState& bios = platform::state().bios;
        ASSERT_EQ(bios.count, 1) << c.program;
        EXPECT_EQ(bios.buffer[bios.head] >> 8, c.scan) << c.program << " " << SDL_GetScancodeName(c.host);
        platform::stopWindow();
        opened = false;
    }
}

// The show's window gives each program that runs its own key map: the
// rotating views take Left, Right and Up as keypad 4, 6 and 5, the walking
// programs the cursor keys as they are; a key map the user set holds for all.
TEST_F(WindowHost, EachProgramOfTheShowGetsItsOwnKeyMapUnlessTheUserSetOne)
{
    open(platform::Settings{});
    std::vector<platform::HostKeyPress> sent;
    platform::feedWindow(platform::WindowFeed{
        [](platform::DisplayFrame&) { return false; },
        [&sent](PcKey key, bool down) { sent.push_back({key, down}); },
        [](int) {},
        [](bool) {},
        [] { return std::string(); },
        [](bool) {},
        [] {},
    });
    const platform::Settings userMap = userKeyMap("up=kp8");
    const platform::Settings userNoMap = userKeyMap("");
    const struct {
        const platform::Settings* settings;
        const char* program;
        SDL_Scancode host;
        PcKey pc;
    } cases[] = {
        {&userNoMap, "tileroll", SDL_SCANCODE_UP, PcKey::Up},     // set to nothing: no map at all
        {nullptr, "tileroll", SDL_SCANCODE_UP, PcKey::Kp5},
        {nullptr, "tileroll", SDL_SCANCODE_LEFT, PcKey::Kp4},
        {nullptr, "tileroll", SDL_SCANCODE_KP_6, PcKey::Kp6},
        {nullptr, "intro", SDL_SCANCODE_UP, PcKey::Up},
        {nullptr, "tilespin", SDL_SCANCODE_RIGHT, PcKey::Kp6},
        {nullptr, "fieldwalk", SDL_SCANCODE_LEFT, PcKey::Left},
        {nullptr, "kavdemo", SDL_SCANCODE_UP, PcKey::Up},
        {&userMap, "tileroll", SDL_SCANCODE_UP, PcKey::Kp8},
        {&userMap, "tileroll", SDL_SCANCODE_LEFT, PcKey::Left},
        {&userMap, "fieldwalk", SDL_SCANCODE_UP, PcKey::Kp8},
    };
    const platform::Settings none;
    for (const auto& c : cases) {
        platform::setWindowKeyMap(platform::programKeyMap(c.settings ? *c.settings : none, c.program));
        sent.clear();
        pushKey(SDL_KEYDOWN, c.host);
        pushKey(SDL_KEYUP, c.host);
        platform::serveWindow();
        ASSERT_EQ(sent.size(), 2u) << c.program;
        EXPECT_EQ(sent[0].key, c.pc) << c.program << " " << SDL_GetScancodeName(c.host);
        EXPECT_TRUE(sent[0].down && sent[1].key == c.pc && !sent[1].down) << c.program;
    }
    platform::feedWindow(std::nullopt);
}

// Paused, the machine's clock stands still: after a pause of 600 ms of real
// time the machine is where it was, not 600 ms further on; the key that
// ends the pause goes no further.
TEST_F(WindowHost, PauseStopsTheMachineClockUntilAKey)
{
    open(platform::Settings{});
    constexpr auto kPaused = std::chrono::milliseconds(600);
    const std::uint64_t pausedAt = platform::nowNs();
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_PAUSE);
    pushKey(SDL_KEYUP, SDL_SCANCODE_PAUSE);
    std::thread resume([&] {
        std::this_thread::sleep_for(kPaused);
        pushKey(SDL_KEYDOWN, SDL_SCANCODE_Y);
        pushKey(SDL_KEYUP, SDL_SCANCODE_Y);
    });
    const auto wallStart = std::chrono::steady_clock::now();
    while (platform::nowNs() < pausedAt + 50 * kMs) dos::idle();
    const auto wall = std::chrono::steady_clock::now() - wallStart;
    resume.join();
    EXPECT_GE(wall, kPaused);
    EXPECT_LT(platform::nowNs(), pausedAt + 150 * kMs) << "the machine caught up with the time paused";
    EXPECT_EQ(biosKeys(), 0);
}

}  // namespace
