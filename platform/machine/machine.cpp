// The machine core: the clock and its events, interrupt delivery, the
// interrupt vectors, and the hooks through which a host paces and shows it.
// The core calls the devices; they see only their own state and the time.
#include "platform/machine.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include <unistd.h>

#include "platform/conventional_memory.h"
#include "platform/cpu.h"
#include "platform/machine/bios.h"
#include "platform/machine/core.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/keyboard_controller.h"
#include "platform/machine/monitor.h"
#include "platform/machine/vga.h"
#include "platform/vga_timing.h"

namespace platform {

namespace {

inline constexpr std::uint32_t kConventionalMemory = 560 * 1024;  // free after DOS and drivers
inline constexpr std::uint8_t kTranslation = 0x40;  // controller command byte: set 2 seen as set 1
inline constexpr std::uint8_t kIrq1Mask = 0x02;     // port 21h: IRQ1 masked

// The glass as a picture, and what it was painted from.
struct Glass {
    DisplayFrame picture;
    GlassPainting painting;
};

// What the machine holds besides its state: the program's code addresses,
// the host's timed actions and hooks, and the port record for tests. The
// state is the process's own, or memory shared with the processes that run
// before and after this one on the same PC (attachMachine).
struct Machine {
    MachineState own;
    MachineState* state = &own;
    std::uint64_t programStartNs = 0;  // the clock when this program started
    std::array<InterruptHandler, 256> vectors{};
    std::multimap<std::uint64_t, std::function<void()>> actions;
    HostHooks host;
    InputWatcher watcher;
    std::uint64_t actionsScheduled = 0;  // how many at() has taken, ever
    // The monitor's rows painted, made at the first look: a run nobody
    // looks at never touches the memory.
    std::unique_ptr<Glass> glass;
    std::uint64_t glassVersion = 0;  // counts the looks that found the glass changed
    bool recording = false;
    std::vector<PortAccess> ports;
};

Machine& machine()
{
    static auto* m = new Machine;  // lives until exit; programs may end from anywhere
    return *m;
}

std::uint64_t nextEventNs()
{
    const Machine& m = machine();
    const MachineState& s = *m.state;
    std::uint64_t next = monitorNextFrameNs(s.monitor);
    next = std::min(next, keyboardNextEventNs(s.keyboard, controllerCanAccept(s.controller), s.clock.nowNs));
    next = std::min(next, controllerNextEventNs(s.controller));
    if (!m.actions.empty()) next = std::min(next, m.actions.begin()->first);
    return next;
}

void deliverInterrupts();

// The rows the beam has reached by `now`. A scan that runs on past the end of
// a frame stops there first, so that the host's hook sees the frame the beam
// finished whole, before the next one's first rows replace its own.
void scanMonitor(Machine& m, std::uint64_t now)
{
    MonitorState& monitor = m.state->monitor;
    const std::uint64_t frameEnd = rowStartNs(monitor.frame, kFrameHeight - 1);
    bool finished = now > frameEnd && monitorScan(monitor, m.state->vga, frameEnd);
    if (finished && m.host.frameScanned) m.host.frameScanned();
    if (monitorScan(monitor, m.state->vga, now) && !finished && m.host.frameScanned) m.host.frameScanned();
}

void runDueEvents()
{
    Machine& m = machine();
    MachineState& s = *m.state;
    const std::uint64_t now = s.clock.nowNs;
    scanMonitor(m, now);
    if (const auto byte = keyboardRunEvents(s.keyboard, now)) controllerAccept(s.controller, *byte);
    if (controllerCanAccept(s.controller)) keyboardSendNext(s.keyboard, now);
    controllerRunEvents(s.controller, now);
    while (!m.actions.empty() && m.actions.begin()->first <= now) {
        auto action = std::move(m.actions.begin()->second);
        m.actions.erase(m.actions.begin());
        action();
    }
}

void runUntil(std::uint64_t target)
{
    Machine& m = machine();
    ClockState& clock = m.state->clock;
    for (;;) {
        const std::uint64_t next = std::min(nextEventNs(), target);
        if (next > clock.nowNs) clock.nowNs = next;
        runDueEvents();
        if (clock.nowNs >= target) break;
        deliverInterrupts();
    }
    clock.quietUntilNs = std::min(nextEventNs(), monitorNextRowNs(m.state->monitor));
}

void deliverInterrupts()
{
    Machine& m = machine();
    InterruptState& irq = m.state->interrupts;
    while (irq.enabled && irq.handlerDepth == 0 && !irq.irq1InService && (irq.mask & kIrq1Mask) == 0 &&
           controllerRequestsIrq1(m.state->controller)) {
        irq.irq1InService = true;
        irq.enabled = false;  // the CPU clears IF on the way in...
        ++irq.handlerDepth;
        if (m.vectors[9]) m.vectors[9]();
        --irq.handlerDepth;
        irq.enabled = true;   // ...and IRET restores it
        if (irq.irq1InService) break;  // no end of interrupt: IRQ1 stays blocked
    }
}

volatile std::sig_atomic_t stopRequested = 0;  // the status to end with, 0 for none

// A stop signal ends the program at the next safe point or charge of time,
// where the platform can still take its last snapshot and put the keyboard
// back.
void stopIfRequested()
{
    if (!stopRequested) return;
    alarm(0);  // reached in time: the shutdown may take what it takes
    if (stopRequested == kStopStatusInterrupted) std::fprintf(stderr, "machine: interrupted\n");
    if (stopRequested == kStopStatusTerminated) std::fprintf(stderr, "machine: terminated\n");
    haltProgram(stopRequested);
}

bool inputCanStillArrive()
{
    const Machine& m = machine();
    return !m.actions.empty() || m.state->keyboard.queueCount > 0 || m.state->keyboard.sending ||
           m.state->keyboard.typematicKey != 0xFF || m.state->controller.outputFull || m.host.waitUntil;
}

// What a program starts with on any machine: the BIOS's vectors, no timed
// actions of its own yet, interrupts on, its start on the clock.
void startProgram()
{
    Machine& m = machine();
    m.vectors.fill(nullptr);
    m.vectors[9] = biosKeyboardInterrupt;
    m.actions.clear();
    m.recording = false;
    m.ports.clear();
    // The last program may have died inside its keyboard handler; the
    // handler's code went with it, and with it the nesting.
    m.state->interrupts.handlerDepth = 0;
    m.state->interrupts.enabled = true;
    m.programStartNs = m.state->clock.nowNs;
    eventsChanged();
}

}  // namespace

void eventsChanged() { machine().state->clock.quietUntilNs = 0; }

bool nothingDueBefore(std::uint64_t ns) { return nextEventNs() >= ns; }

void bootMachine(SpeedProfile speed)
{
    Machine& m = machine();
    // In place: the state is too large for a temporary on the stack.
    std::destroy_at(m.state);
    std::construct_at(m.state);
    m.state->speed = speed;
    m.state->memory.freeMemory = kConventionalMemory;
    vgaSetMode(m.state->vga, VideoMode::Text);  // the BIOS starts DOS in mode 03h
    keyboardReset(m.state->keyboard);
    startProgram();
    m.host = {};
}

void attachMachine(MachineState& shared)
{
    machine().state = &shared;
    endProgramMemory(shared.memory);  // the program that ran before is over, however it ended
    startProgram();
}

std::uint64_t programStartNs() { return machine().programStartNs; }

MachineState& state() { return *machine().state; }
const SpeedProfile& speed() { return machine().state->speed; }

std::uint64_t nowNs() { return machine().state->clock.nowNs; }

void advanceClock(std::uint64_t ns) { runUntil(machine().state->clock.nowNs + ns); }

void chargeNs(double ns)
{
    Machine& m = machine();
    ClockState& clock = m.state->clock;
    // The carry is stored only as a fraction: a program killed here leaves a
    // clock the runner can take back.
    const double carry = clock.costCarryNs + ns;
    if (carry < 1.0) {
        clock.costCarryNs = carry;
        return;
    }
    const auto whole = static_cast<std::uint64_t>(carry);
    clock.costCarryNs = carry - static_cast<double>(whole);
    const std::uint64_t target = clock.nowNs + whole;
    if (target < clock.quietUntilNs) {
        clock.nowNs = target;
    } else {
        runUntil(target);
        // A loop that only computes is stopped by a signal here too: the
        // monitor's rows make this path come round every few microseconds
        // of machine time.
        stopIfRequested();
    }
    // A loop that only computes still lets the host keep pace with it.
    if (m.host.safePoint) m.host.safePoint();
}

std::size_t chargeWhileQuiet(double ns, std::size_t times)
{
    Machine& m = machine();
    ClockState& clock = m.state->clock;
    // A charge that leaves the carry as it found it adds the same whole
    // nanoseconds every time: the last such charge, a fact of arithmetic
    // alone, spares the next call of its size the search for it.
    struct SteadyCharge {
        double ns = -1;
        double carry = -1;
        std::uint64_t whole = 0;
    };
    static SteadyCharge steady;
    double carry = clock.costCarryNs;
    std::uint64_t now = clock.nowNs;
    std::size_t charged = 0;
    bool clockMoved = false;
    while (charged < times) {
        double next = carry;
        std::uint64_t whole = steady.whole;
        if (ns != steady.ns || carry != steady.carry) {
            // One charge, in chargeNs's own arithmetic.
            next = carry + ns;
            whole = 0;
            if (next >= 1.0) {
                whole = static_cast<std::uint64_t>(next);
                next -= static_cast<double>(whole);
            }
        }
        if (whole > 0 && now + whole >= clock.quietUntilNs) break;
        const bool sameCarry = next == carry;
        if (sameCarry) steady = {ns, carry, whole};
        carry = next;
        now += whole;
        ++charged;
        clockMoved = clockMoved || whole > 0;
        if (!sameCarry) continue;
        // The carry came back unchanged, so every further charge adds the
        // same whole nanoseconds: as many as end short of the quiet time.
        std::size_t more = times - charged;
        if (whole > 0 && now + whole * more >= clock.quietUntilNs) more = static_cast<std::size_t>((clock.quietUntilNs - 1 - now) / whole);
        now += whole * more;
        charged += more;
        break;
    }
    clock.costCarryNs = carry;
    clock.nowNs = now;
    if (clockMoved && m.host.safePoint) m.host.safePoint();
    return charged;
}

void at(std::uint64_t atNs, std::function<void()> action)
{
    machine().actions.emplace(atNs, std::move(action));
    ++machine().actionsScheduled;
    eventsChanged();
}

void requestStop(int status)
{
    stopRequested = status;
    // A program that reaches no safe point (it spins without touching the
    // machine) is ended all the same when the grace is over.
    std::signal(SIGALRM, [](int) { std::_Exit(stopRequested); });
    alarm(kStopGraceSeconds);
}

bool stopIsRequested() { return stopRequested != 0; }

int requestedStopStatus() { return stopRequested; }

void safePoint()
{
    stopIfRequested();
    deliverInterrupts();
    if (machine().host.safePoint) machine().host.safePoint();
}

namespace {

// The machine idles until `targetNs`. When `wakeOnHostInput`, an action the
// host schedules meanwhile (a key taken from its user) ends the wait at its
// time, as it would had it been scheduled before the wait began: a replay of
// the key log, which schedules it from the start, idles the same way.
void waitFor(std::uint64_t targetNs, bool wakeOnHostInput)
{
    Machine& m = machine();
    while (m.state->clock.nowNs < targetNs) {
        std::uint64_t next = std::min(nextEventNs(), targetNs);
        if (m.host.waitUntil) {
            const std::uint64_t scheduled = m.actionsScheduled;
            m.host.waitUntil(next);
            if (wakeOnHostInput && m.actionsScheduled != scheduled && !m.actions.empty())
                targetNs = std::min(targetNs, m.actions.begin()->first);
            next = std::min(nextEventNs(), targetNs);
        }
        runUntil(std::max(next, m.state->clock.nowNs));
        safePoint();
    }
}

}  // namespace

void waitUntilNs(std::uint64_t targetNs) { waitFor(targetNs, false); }

void idle()
{
    if (!inputCanStillArrive()) {
        std::fprintf(stderr, "machine: the program waits for input, and no more will come\n");
        haltProgram(124);
    }
    // What is due now happens first (a key just pressed starts on the wire);
    // waiting "until now" would do nothing, and a program halting in a loop
    // would never see its key.
    runUntil(nowNs());
    safePoint();
    const std::uint64_t now = nowNs();
    waitFor(std::min(nextEventNs(), now + kTimerTickNs), true);
}

void pressKey(PcKey key)
{
    if (machine().watcher.key) machine().watcher.key(key, true);
    keyboardPress(machine().state->keyboard, key, nowNs());
    eventsChanged();
}

void releaseKey(PcKey key)
{
    if (machine().watcher.key) machine().watcher.key(key, false);
    keyboardRelease(machine().state->keyboard, key);
    eventsChanged();
}

void takeHostKey(PcKey key, bool down)
{
    at(nowNs() + 1, [key, down] { down ? pressKey(key) : releaseKey(key); });
}

void stopFromHost(int status)
{
    at(nowNs() + 1, [status] { haltProgram(status); });
}

void watchInput(InputWatcher watcher) { machine().watcher = std::move(watcher); }

void keyboardSendsRaw(std::uint8_t byte)
{
    keyboardQueue(machine().state->keyboard, byte);
    eventsChanged();
}

void setKeyboardReply(KeyboardReply reply)
{
    machine().state->keyboard.reply = static_cast<std::uint8_t>(reply);
}

void restoreBiosKeyboard()
{
    setVector(9, biosKeyboardInterrupt);
    MachineState& s = *machine().state;
    s.keyboard.scanSet = 2;
    keyboardReset(s.keyboard);
    s.controller.commandByte |= kTranslation;
    s.interrupts.mask &= static_cast<std::uint8_t>(~kIrq1Mask);
    s.interrupts.irq1InService = false;
    eventsChanged();
}

bool keyboardAsDosExpects()
{
    const MachineState& s = *machine().state;
    return s.keyboard.scanSet == 2 && (s.controller.commandByte & kTranslation) != 0 &&
           (s.interrupts.mask & kIrq1Mask) == 0 && !s.interrupts.irq1InService;
}

std::span<const std::uint8_t, 768> dac() { return machine().state->vga.dac; }

void recordPorts(bool on)
{
    machine().recording = on;
    if (on) machine().ports.clear();
}
const std::vector<PortAccess>& portRecord() { return machine().ports; }

void notePortAccess(std::uint16_t port, std::uint8_t value, bool write)
{
    Machine& m = machine();
    if (m.recording) m.ports.push_back({m.state->clock.nowNs, port, value, write});
}

const DisplayFrame& shownFrame()
{
    Machine& m = machine();
    if (!m.glass) m.glass = std::make_unique<Glass>();
    if (monitorPicture(m.state->monitor, m.glass->painting, m.glass->picture)) ++m.glassVersion;
    return m.glass->picture;
}

std::uint64_t nextBlinkNs() { return monitorNextBlinkNs(machine().state->monitor, machine().state->vga); }

std::uint64_t shownFrameVersion()
{
    shownFrame();
    return machine().glassVersion;
}

DisplayFrame currentFrame()
{
    DisplayFrame frame;
    videoPicture(machine().state->vga, frame);
    return frame;
}

void setFreeMemory(std::uint32_t bytes) { machine().state->memory.freeMemory = bytes; }

void attachHost(HostHooks hooks) { machine().host = hooks; }

void setVector(int intno, InterruptHandler handler)
{
    machine().vectors[static_cast<std::size_t>(intno & 0xFF)] = handler;
}
InterruptHandler vector(int intno) { return machine().vectors[static_cast<std::size_t>(intno & 0xFF)]; }

void setInterruptsEnabled(bool on) { machine().state->interrupts.enabled = on; }

void haltProgram(int status)
{
    if (machine().watcher.halt) machine().watcher.halt(status);
    std::fflush(stdout);
    std::exit(status);
}

}  // namespace platform
