// The machine as the code running on its CPU reaches it: the DOS and BIOS
// services behind dos.h use this; the programs never see it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/machine.h"

namespace platform {

using InterruptHandler = void (*)();

const SpeedProfile& speed();
// A cost, in (fractional) nanoseconds. Short of the next thing due this
// only moves the clock.
void chargeNs(double ns);
// As many of `times` successive charges of `ns` as end short of the next
// thing due, charged in one step: the clock and the fraction carried end
// exactly where as many calls of chargeNs would leave them. Returns how many
// were charged; the next one is for chargeNs, which runs what falls due.
std::size_t chargeWhileQuiet(double ns, std::size_t times);

// IN and OUT: the device behind the port answers, the access is charged,
// and it is a safe point.
std::uint8_t portIn(std::uint16_t port);
void portOut(std::uint16_t port, std::uint8_t value);

void setInterruptsEnabled(bool on);
void safePoint();                     // interrupts, then the host's turn
void waitUntilNs(std::uint64_t targetNs);  // the machine idles until then
// HLT: until the next event or timer tick. Ends the program (status 124) when
// nothing can ever wake the machine again.
void idle();

// The machine clock when the running program started (the BIOS tick count
// a program's clock() counts from).
std::uint64_t programStartNs();

void setVector(int intno, InterruptHandler handler);
InterruptHandler vector(int intno);

// INT 16h's two ways to read the buffer: the enhanced service (AH=10h/11h)
// gives each key as the keyboard interrupt stored it; the compatible one
// (AH=00h/01h) gives the 84-key keyboard's forms and passes over the keys
// that keyboard lacks (F11, F12, and the new Ctrl and Alt combinations).
enum class KeyService : std::uint8_t { Compatible, Enhanced };

// The next key the service gives, taken out of the buffer when `remove`
// (AH=00h/10h), or left there (AH=01h/11h; a key passed over goes anyway);
// none when the buffer holds none.
std::optional<std::uint16_t> biosReadKey(KeyService service, bool remove);

// The BIOS's mode set (INT 10h AH=00h): the VGA reprogrammed, which takes its time.
void setVideoMode(VideoMode mode);

inline constexpr std::uint64_t kTimerTickNs = 54'925'494;  // the BIOS timer, 18.2 Hz

}  // namespace platform
