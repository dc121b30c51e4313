#include "demobase/keyboard.h"

std::array<volatile std::uint8_t, 128> _KS{};
std::array<volatile std::uint8_t, 128> _KE{};
volatile std::uint8_t _KBHIT = 0;
dos::InterruptHandler oldKBD = nullptr;

namespace {

inline constexpr std::uint16_t kData = 0x60;
inline constexpr std::uint16_t kStatus = 0x64;
inline constexpr std::uint8_t kOutputFull = 0x01;  // a byte waits at the data port
inline constexpr std::uint8_t kInputFull = 0x02;   // the controller has not taken our byte yet
inline constexpr std::uint16_t kMaxStatusReads = 60000;
inline constexpr int kAttempts = 3;

inline constexpr std::uint8_t kAcknowledge = 0xFA;
inline constexpr std::uint8_t kSelectScanSet = 0xF0;
inline constexpr std::uint8_t kAllKeysMakeRelease = 0xF8;

inline constexpr std::uint16_t kInterruptController = 0x20;
inline constexpr std::uint8_t kEndOfInterrupt = 0x20;
inline constexpr int kKeyboardVector = 9;

// Poll the status port until (status & mask) == wanted, giving up after the
// limit: a keyboard that never answers must not hang the program.
void waitForStatus(std::uint8_t mask, std::uint8_t wanted)
{
    for (std::uint16_t reads = 0; reads < kMaxStatusReads; ++reads)
        if ((dos::inportb(kStatus) & mask) == wanted) return;
}

}  // namespace

std::int16_t sendKBD(std::uint8_t d)
{
    dos::disable();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        waitForStatus(kInputFull, 0);
        dos::outportb(kData, d);
        waitForStatus(kOutputFull, kOutputFull);
        // Anything but the acknowledge (a resend request, a key) is dropped.
        if (dos::inportb(kData) == kAcknowledge) {
            dos::enable();
            return 0;
        }
    }
    dos::enable();
    return -1;
}

void keyStatusCheck()
{
    dos::disable();
    const std::uint8_t b = dos::inportb(kData);
    const auto i = static_cast<std::size_t>(b & 0x7F);
    if (b >= 0x80) {
        _KS[i] = 0;
    } else {
        _KBHIT = b;
        _KS[i] = 1;
        _KE[i] = 1;
    }
    dos::outportb(kInterruptController, kEndOfInterrupt);
    dos::enable();
}

void setNewKBDInt()
{
    sendKBD(kSelectScanSet);
    sendKBD(3);
    sendKBD(kAllKeysMakeRelease);
    oldKBD = dos::getvect(kKeyboardVector);
    dos::setvect(kKeyboardVector, keyStatusCheck);
}

bool newKBDIntInstalled() { return dos::getvect(kKeyboardVector) == keyStatusCheck; }

void restoreKBDInt()
{
    dos::setvect(kKeyboardVector, oldKBD);
    sendKBD(kSelectScanSet);
    sendKBD(2);
}
