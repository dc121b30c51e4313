// The machine core: the clock and its events, interrupt delivery, the
// interrupt vectors, and the hooks through which a host paces and shows it.
#include "platform/machine.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "platform/devices.h"
#include "platform/dos.h"

namespace platform {

namespace {

inline constexpr std::uint32_t kConventionalMemory = 560 * 1024;  // free after DOS and drivers

struct Machine {
    MachineState state;
    SpeedProfile speed = speedProfile(SpeedName::Dx2_66);
    std::array<dos::InterruptHandler, 256> vectors{};
    std::multimap<std::uint64_t, std::function<void()>> actions;
    HostHooks host;
    DisplayFrame shown;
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
    std::uint64_t next = vgaNextFrameNs(m.state.vga);
    next = std::min(next, keyboardNextEventNs(m.state));
    next = std::min(next, controllerNextEventNs(m.state.controller));
    if (!m.actions.empty()) next = std::min(next, m.actions.begin()->first);
    return next;
}

// What video memory and the DAC hold now, into `frame`'s own storage (the
// monitor's copy is refreshed 70 times a second).
void captureFrame(DisplayFrame& frame)
{
    const VgaState& vga = machine().state.vga;
    frame.graphics = vga.mode == VideoMode::Graphics && vga.refreshOn;
    frame.dac.assign(vga.dac.begin(), vga.dac.end());
    if (frame.graphics) frame.pixels.assign(vga.memory.begin(), vga.memory.begin() + 64000);
    else frame.pixels.clear();
}

void scanFrame()
{
    Machine& m = machine();
    VgaState& vga = m.state.vga;
    ++vga.framesScanned;
    captureFrame(m.shown);
    if (m.host.frameScanned) m.host.frameScanned();
}

void runDueEvents()
{
    Machine& m = machine();
    const std::uint64_t now = m.state.clock.nowNs;
    while (vgaNextFrameNs(m.state.vga) <= now) scanFrame();
    keyboardRunEvents(m.state);
    controllerRunEvents(m.state);
    while (!m.actions.empty() && m.actions.begin()->first <= now) {
        auto action = std::move(m.actions.begin()->second);
        m.actions.erase(m.actions.begin());
        action();
    }
}

void runUntil(std::uint64_t target)
{
    Machine& m = machine();
    for (;;) {
        const std::uint64_t next = std::min(nextEventNs(), target);
        if (next > m.state.clock.nowNs) m.state.clock.nowNs = next;
        runDueEvents();
        if (m.state.clock.nowNs >= target) break;
        deliverInterrupts();
    }
}

}  // namespace

void bootMachine(SpeedProfile speed)
{
    Machine& m = machine();
    m.state = MachineState{};
    m.speed = speed;
    m.vectors.fill(nullptr);
    m.vectors[9] = biosKeyboardInterrupt;
    m.actions.clear();
    m.host = {};
    m.shown = {};
    m.recording = false;
    m.ports.clear();
    m.state.clock.freeMemory = kConventionalMemory;
    keyboardReset(m.state.keyboard);
}

MachineState& state() { return machine().state; }
const SpeedProfile& speed() { return machine().speed; }

std::uint64_t nowNs() { return machine().state.clock.nowNs; }

void advanceClock(std::uint64_t ns) { runUntil(machine().state.clock.nowNs + ns); }

void chargeNs(double ns)
{
    ClockState& clock = machine().state.clock;
    clock.costCarryNs += ns;
    if (clock.costCarryNs < 1.0) return;
    const auto whole = static_cast<std::uint64_t>(clock.costCarryNs);
    clock.costCarryNs -= static_cast<double>(whole);
    advanceClock(whole);
    // A loop that only computes still lets the host keep pace with it.
    if (machine().host.safePoint) machine().host.safePoint();
}

void at(std::uint64_t atNs, std::function<void()> action)
{
    machine().actions.emplace(atNs, std::move(action));
}

void deliverInterrupts()
{
    Machine& m = machine();
    InterruptState& irq = m.state.interrupts;
    while (irq.enabled && irq.handlerDepth == 0 && !irq.irq1InService && (irq.mask & 0x02) == 0 &&
           controllerRequestsIrq1(m.state.controller)) {
        irq.irq1InService = true;
        irq.enabled = false;  // the CPU clears IF on the way in...
        ++irq.handlerDepth;
        if (m.vectors[9]) m.vectors[9]();
        --irq.handlerDepth;
        irq.enabled = true;   // ...and IRET restores it
        if (irq.irq1InService) break;  // no end of interrupt: IRQ1 stays blocked
    }
}

namespace {
volatile std::sig_atomic_t stopRequested = 0;
}

void requestStop() { stopRequested = 1; }

bool stopIsRequested() { return stopRequested != 0; }

void safePoint()
{
    // An interrupt signal ends the program here, where the platform can still
    // take its last snapshot and put the keyboard back.
    if (stopRequested) {
        std::fprintf(stderr, "machine: interrupted\n");
        haltProgram(130);
    }
    deliverInterrupts();
    if (machine().host.safePoint) machine().host.safePoint();
}

void waitUntilNs(std::uint64_t targetNs)
{
    Machine& m = machine();
    while (m.state.clock.nowNs < targetNs) {
        const std::uint64_t next = std::min(nextEventNs(), targetNs);
        if (m.host.waitUntil) m.host.waitUntil(next);
        runUntil(std::max(next, m.state.clock.nowNs));
        safePoint();
    }
}

void idleUntilEvent()
{
    // What is due now happens first (a key just pressed starts on the wire);
    // waiting "until now" would do nothing, and a program halting in a loop
    // would never see its key.
    runUntil(nowNs());
    safePoint();
    const std::uint64_t now = nowNs();
    waitUntilNs(std::min(nextEventNs(), now + kTimerTickNs));
}

bool inputCanStillArrive()
{
    const Machine& m = machine();
    return !m.actions.empty() || m.state.keyboard.queueCount > 0 || m.state.keyboard.sending ||
           m.state.keyboard.typematicKey != 0xFF || m.state.controller.outputFull ||
           static_cast<bool>(m.host.waitUntil);
}

void pressKey(PcKey key) { keyboardPress(machine().state, key); }
void releaseKey(PcKey key) { keyboardRelease(machine().state, key); }
void keyboardSendsRaw(std::uint8_t byte) { keyboardQueue(machine().state.keyboard, byte); }
void setKeyboardReply(KeyboardReply reply)
{
    machine().state.keyboard.reply = static_cast<std::uint8_t>(reply);
}

std::span<const std::uint8_t, 768> dac() { return machine().state.vga.dac; }

void recordPorts(bool on)
{
    machine().recording = on;
    if (on) machine().ports.clear();
}
const std::vector<PortAccess>& portRecord() { return machine().ports; }

void notePortAccess(std::uint16_t port, std::uint8_t value, bool write)
{
    Machine& m = machine();
    if (m.recording) m.ports.push_back({m.state.clock.nowNs, port, value, write});
}

const DisplayFrame& shownFrame() { return machine().shown; }

DisplayFrame currentFrame()
{
    DisplayFrame frame;
    captureFrame(frame);
    return frame;
}

void setFreeMemory(std::uint32_t bytes) { machine().state.clock.freeMemory = bytes; }

void attachHost(HostHooks hooks) { machine().host = std::move(hooks); }

void setVector(int intno, dos::InterruptHandler handler)
{
    machine().vectors[static_cast<std::size_t>(intno & 0xFF)] = handler;
}
dos::InterruptHandler vector(int intno) { return machine().vectors[static_cast<std::size_t>(intno & 0xFF)]; }

void setInterruptsEnabled(bool on) { machine().state.interrupts.enabled = on; }

void haltProgram(int status)
{
    std::fflush(stdout);
    std::exit(status);
}

}  // namespace platform

namespace dos {

void disable()
{
    platform::setInterruptsEnabled(false);
}

void enable()
{
    platform::setInterruptsEnabled(true);
    platform::safePoint();
}

void idle()
{
    if (!platform::inputCanStillArrive()) {
        std::fprintf(stderr, "machine: the program waits for input, and no more will come\n");
        platform::haltProgram(124);
    }
    platform::idleUntilEvent();
}

InterruptHandler getvect(int intno)
{
    platform::chargeNs(platform::speed().nsPerDosCall);
    return platform::vector(intno);
}

void setvect(int intno, InterruptHandler handler)
{
    platform::chargeNs(platform::speed().nsPerDosCall);
    platform::setVector(intno, handler);
}

}  // namespace dos
