// One PC for a whole show: the machine outlives the program that runs on it.
//
// The shell (kavdemo) is the PC's COMMAND.COM. It makes one SharedShow in
// memory shared between processes (a memfd, mapped in every process of the
// show; its descriptor number reaches the programs in the environment as
// KAVDEMO_MACHINE, inherited across exec) and starts each program of the
// batch file as a child process that maps the same memory.
//
// What lives where, and who writes it:
// - `machine`: the MachineState, the whole PC (display mode, video memory,
//   DAC, monitor, keyboard and controller, BIOS keyboard buffer, clock).
//   One process runs the PC at a time and only it touches the state: the
//   program while it runs, the runner before and after (it waits for the
//   program's end). What is the program's own stays in its process: the
//   interrupt vectors (its code addresses), its timed actions, its host.
// - `frames`: the monitor's completed frames, for the runner's window while a
//   program runs. The program writes one at the end of each scanned frame;
//   the window reads the latest at its own refresh. Two slots and a sequence
//   counter: frame n goes into slot n % 2, the counter is 2n - 1 while it is
//   written and 2n once it is complete. A reader takes slot (counter / 2) % 2,
//   which holds the last complete frame, and keeps the copy only if the
//   counter has not reached the writing of the frame after next (which is
//   the next write into that slot); otherwise it reads again. The window so
//   never shows a half-copied frame, and a program that dies mid-frame leaves
//   the last complete one readable.
// - `keys`: the host's key presses, from the runner's window to the program:
//   a ring of one writer (the window) and one reader (the program, at its
//   safe points, pressing them on the keyboard it runs), so only the running
//   process ever writes the keyboard's state.
// - `recorded`: while the runner records (`recording`: DEMO_RECORD, or
//   Ctrl+F7 in its window), every frame the program completes, with its start
//   on the display's clock, for the runner's one recording of the whole show.
//   A ring of one writer (the program, at the end of each frame) and one
//   reader (the runner, while it waits for the program's end); the program
//   waits while the ring is full, so no frame is lost and the recording keeps
//   the machine's frame times whatever the window's refresh.
// - `haltStatus`, `paused`, `fastForward`, `realStartNs`: the runner's word to
//   the program in a window: end now with this status (the window closed:
//   130; DEMO_TIMEOUT, which the window keeps in real time: 124), hold still
//   (Pause), run unpaced (Ctrl+F2), and the real time the show started,
//   against which the program paces the clock (moved on by the time spent
//   paused).
// - `script`: how far the show's key script and snapshot list have been
//   played, so each process plays the events that fall in its run, once.
//   Written by whoever runs the PC.
//
// The memory proves itself before it is used: it starts with a header (a
// magic, the layout's version, its size and a hash of this build's layout),
// and every field that indexes, counts or loops is checked against its range
// when a program attaches, and again wherever one process reads what the
// other wrote (the frame slots and rings, the flags, the runner's word, the
// machine when the runner takes it back). A memory that fails on attach is
// refused with a message (status 64, kUsageStatus); a bad value met later ends the process
// with a message and kSharedMachineFaultStatus. Every flag is a byte, so that
// a value other than 0 or 1 is caught, never read as a bool.
#pragma once

#include <sysexits.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/host_run.h"
#include "platform/keys.h"
#include "platform/machine_state.h"

namespace platform {

// The environment variable that names the shared machine's descriptor.
inline constexpr const char* kSharedMachineVariable = "KAVDEMO_MACHINE";

// The exit status of a process that met a damaged shared machine (EX_PROTOCOL, 76).
inline constexpr int kSharedMachineFaultStatus = EX_PROTOCOL;

inline constexpr std::array<char, 8> kSharedShowMagic{'K', 'A', 'V', 'S', 'H', 'O', 'W', '\x1a'};
// Raised with every deliberate change of SharedShow or MachineState.
inline constexpr std::uint32_t kSharedShowLayoutVersion = 1;

struct SharedShowHeader {
    std::array<char, 8> magic = kSharedShowMagic;
    std::uint32_t layoutVersion = kSharedShowLayoutVersion;
    std::uint32_t layoutHash = 0;  // sharedShowLayoutHash() of the build that made it
    std::uint64_t size = 0;        // sizeof(SharedShow)
};

struct HostKeyPress {
    PcKey key;
    std::uint8_t down;  // 1: pressed, 0: let go
};

// A frame the monitor completed and the machine time it began.
struct TimedFrame {
    std::uint64_t atNs = 0;
    DisplayFrame frame;
};

struct SharedShow {
    SharedShowHeader header;
    MachineState machine;
    ScriptProgress script;
    std::uint8_t window = 0;             // 1: the runner shows the frames in a window

    std::atomic<std::uint64_t> frameSequence{0};
    std::array<DisplayFrame, 2> frames{};

    std::atomic<std::uint8_t> recording{0};
    std::array<TimedFrame, 8> recorded{};
    std::atomic<std::uint32_t> recordedWritten{0};
    std::atomic<std::uint32_t> recordedRead{0};

    std::array<HostKeyPress, 64> keys{};
    std::atomic<std::uint32_t> keysWritten{0};
    std::atomic<std::uint32_t> keysRead{0};

    std::atomic<std::int32_t> haltStatus{0};  // 0: go on; else the status to end with, up to 255
    std::atomic<std::uint8_t> paused{0};
    std::atomic<std::uint8_t> fastForward{0};
    std::atomic<std::int64_t> realStartNs{0};  // steady clock
};

static_assert(std::atomic<std::uint64_t>::is_always_lock_free && std::atomic<std::int64_t>::is_always_lock_free,
              "atomics shared between processes must not hide a lock in one of them");

// A hash of the layout of SharedShow and MachineState as this build lays
// them out: the size and place of every part.
std::uint32_t sharedShowLayoutHash();

// The first thing wrong with a shared show a program is about to attach to:
// its header, or a field out of its range. Empty when it can be used.
std::string sharedShowFault(const SharedShow& show);

// Ends the process with "machine: the shared machine is damaged: WHAT" and
// kSharedMachineFaultStatus.
[[noreturn]] void sharedMachineDamaged(const std::string& what);

// The runner: a new shared show in text mode, its descriptor put into this
// process's environment for the programs it starts. Exits with a message
// when the memory cannot be had.
SharedShow& createSharedShow();
// A program: the show it was started in, or null when it runs on its own.
// Exits with a message when the variable names no shared machine, or one
// that fails sharedShowFault.
SharedShow* sharedShowFromEnvironment();

// A program of a show: ends it, with a message and kSharedMachineFaultStatus,
// when the runner that started it is gone. Every wait on the runner asks.
void endIfRunnerGone();

// The runner's word to the running program, checked: 0 to go on, else the
// status to end with; and whether the window holds the show still.
std::int32_t haltWord(const SharedShow& show);
bool runnerPauses(const SharedShow& show);
bool runnerFastForwards(const SharedShow& show);
bool runnerRecords(const SharedShow& show);
// The real time the show started, checked against the steady clock.
std::int64_t realStart(const SharedShow& show);
// The runner, taking the machine back from a program: the machine's state
// checked as on attach (a bad one ends the runner as damaged).
void checkMachineTakenBack(const SharedShow& show);

// The running program, at the end of each frame that changed the picture.
void publishFrame(SharedShow& show, const DisplayFrame& frame);
// The runner's window: the last complete frame into `out`, when it is newer
// than frame number `seen`, which becomes its number; false (and `out` as it
// was) when there is none newer.
bool latestFrame(const SharedShow& show, DisplayFrame& out, std::uint64_t& seen);

// The running program, at the end of each frame while the runner records:
// the frame into the ring, waiting while it is full unless the runner stops
// recording or ends the program meanwhile (the frame is then dropped).
void sendRecordedFrame(SharedShow& show, const DisplayFrame& frame, std::uint64_t atNs);
// The runner: each frame sent since it last looked, in order, to `take`;
// false when there was none.
bool takeRecordedFrames(SharedShow& show, const std::function<void(const DisplayFrame&, std::uint64_t atNs)>& take);

// The runner's window; false when the ring is full (the key is dropped, as a
// full keyboard buffer drops one).
bool sendHostKey(SharedShow& show, HostKeyPress press);
// The running program: every key sent since it last looked, pressed or let
// go on its machine.
void pressHostKeys(SharedShow& show);

// Nanoseconds of the steady clock, the one every process of the show shares.
std::int64_t steadyNowNs();

}  // namespace platform
