// The machine from the outside: what hosts and tests use to run it, feed it
// keys and look at it. The programs never include this; they see dos.h.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "platform/machine_state.h"
#include "platform/speed.h"

namespace platform {

inline constexpr std::uint64_t kNsPerMs = 1'000'000;
inline constexpr std::uint64_t kNsPerUs = 1'000;

// ---- Life cycle ---------------------------------------------------------
// A fresh machine in text mode with the clock at 0 and the given speed
// profile; no host attached (a test drives it directly).
void bootMachine(SpeedProfile speed = speedProfile(SpeedName::Dx2_66));
MachineState& state();
// Go on with the machine in `shared` as it stands (memory shared with the
// processes that ran before this one): the next program on a PC that kept
// running. Only the program's own parts start afresh: the interrupt vectors
// (the BIOS's again), its timed actions, its start on the clock. The program
// that ran on the machine before has ended: the memory blocks it still held
// are free again (the shell, which takes the machine back between programs,
// holds none).
void attachMachine(MachineState& shared);

// ---- Clock --------------------------------------------------------------
std::uint64_t nowNs();
// Advance the machine clock, running every device event due on the way and
// delivering interrupts between them when they are enabled.
void advanceClock(std::uint64_t ns);

// ---- Timed actions --------------------------------------------------------
// Run `action` once the machine clock reaches `atNs` (key scripts, snapshots,
// the headless time-out). Actions run in time order, at a safe point.
void at(std::uint64_t atNs, std::function<void()> action);

// ---- Keys ---------------------------------------------------------------
// A physical key goes down or up now; the keyboard turns it into scan codes.
void pressKey(PcKey key);
void releaseKey(PcKey key);
// A key the host's user pressed or let go just now: the keyboard takes it a
// nanosecond of machine time later, as a timed action, so that a replay of
// the key log, which schedules it at that time from the start, takes it at
// the same point of the run.
void takeHostKey(PcKey key, bool down);
// The keyboard sends this raw byte to the controller (a test double's answer,
// or bytes a real keyboard would never send).
void keyboardSendsRaw(std::uint8_t byte);
void setKeyboardReply(KeyboardReply reply);
// Put the PC's keyboard back the way DOS expects it, whatever the program
// left: the BIOS's handler on vector 9, the keyboard in set 2, the
// controller translating, IRQ1 unmasked and out of service.
void restoreBiosKeyboard();
// Whether the keyboard is as DOS expects it (set 2, translation, IRQ1 open),
// as a program that ends properly leaves it.
bool keyboardAsDosExpects();

// ---- The DOS console --------------------------------------------------------
// Bytes a program writes to standard output or standard error, shown as DOS
// shows them: each LF goes out as CR LF (the run-time library's text mode),
// then the BIOS's teletype: CR to the row's start, LF a row down, BS a column
// back (erasing nothing, never past the row's start), tab spaces to the next
// multiple of 8 columns, the bell ignored; every other byte is a character
// at the cursor. On the text screen (80x25) it takes the attribute the cell
// has; in the graphics mode (40x25 cells of 8x8) it is drawn with the BIOS's
// 8x8 face in colour 7 on colour 0. Past the last column the cursor goes on
// at the next row; past row 25 the screen scrolls up a row.
void consoleWrite(std::string_view text);

// ---- Looking at the machine ------------------------------------------------
std::span<const std::uint8_t, 768> dac();  // 6-bit red, green, blue per entry

struct PortAccess {
    std::uint64_t atNs;
    std::uint16_t port;
    std::uint8_t value;
    bool write;
};
void recordPorts(bool on);        // start (clearing the record) or stop
const std::vector<PortAccess>& portRecord();

// What the monitor shows now: the rows the beam has taken in this frame
// above it, the last frame's below.
const DisplayFrame& shownFrame();
// A number that changes whenever what the monitor shows does (it looks, as
// shownFrame does): a host that saw it before has nothing new to show.
std::uint64_t shownFrameVersion();
// When the glass next changes of itself, nothing written to the VGA: by the
// end of the frame in which the text mode's cursor or blinking characters
// next turn on or off (UINT64_MAX when no text is shown).
std::uint64_t nextBlinkNs();
// What video memory and the DAC hold right now, as a whole frame.
DisplayFrame currentFrame();

// Conventional memory left for farmalloc (tests shrink it to make allocations fail).
void setFreeMemory(std::uint32_t bytes);

// ---- Hosts ----------------------------------------------------------------
// Called at safe points so a host can pace the clock against real time,
// pump its events and show frames. Headless runs have none.
struct HostHooks {
    std::function<void()> safePoint;                  // every safe point
    std::function<void(std::uint64_t ns)> waitUntil;  // the machine is idle until then
    std::function<void()> frameScanned;               // the beam has finished a frame
};
void attachHost(HostHooks hooks);

// What the run takes from outside, as it takes it: every key the keyboard is
// given (pressKey, releaseKey) and every halt (haltProgram's status), at the
// machine time it happens. A key log watches; the watcher outlives programs.
struct InputWatcher {
    std::function<void(PcKey key, bool down)> key;
    std::function<void(int status)> halt;
};
void watchInput(InputWatcher watcher);

// The host ends the run (a closed window, the show's runner): a nanosecond of
// machine time later, as a timed action, for the reason takeHostKey gives.
void stopFromHost(int status);

// From a signal handler: end the program with `status` at the next safe
// point, or, should it reach none within kStopGraceSeconds, then at once
// (its platform's shutdown then skipped).
inline constexpr int kStopStatusInterrupted = 130;  // SIGINT, as a shell reckons it
inline constexpr int kStopStatusTerminated = 143;   // SIGTERM
inline constexpr unsigned kStopGraceSeconds = 1;
void requestStop(int status);
bool stopIsRequested();  // for a host that holds the machine (paused)
int requestedStopStatus();  // the status asked for, or 0

// End the program from inside the machine (time-out, closed window): runs the
// platform's shutdown and exits the process with `status`.
[[noreturn]] void haltProgram(int status);

}  // namespace platform
