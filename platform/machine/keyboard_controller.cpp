// The 8042 keyboard controller: one output buffer the program reads at port
// 60h, a status register at 64h, IRQ1 while a byte waits, and the PC/AT's
// translation of the keyboard's codes into set 1.
#include "platform/machine/keyboard_controller.h"

#include <array>

#include "platform/machine_state.h"

namespace platform {

namespace {

inline constexpr std::uint64_t kInputTakeNs = 20'000;  // the controller's firmware picks up a byte

// Set 2 codes to set 1 codes; the same table applies whatever set the
// keyboard speaks, which is how set 3 codes arrive as the programs expect.
constexpr std::array<std::uint8_t, 128> kTranslate{
    0xff, 0x43, 0x41, 0x3f, 0x3d, 0x3b, 0x3c, 0x58, 0x64, 0x44, 0x42, 0x40, 0x3e, 0x0f, 0x29, 0x59,
    0x65, 0x38, 0x2a, 0x70, 0x1d, 0x10, 0x02, 0x5a, 0x66, 0x71, 0x2c, 0x1f, 0x1e, 0x11, 0x03, 0x5b,
    0x67, 0x2e, 0x2d, 0x20, 0x12, 0x05, 0x04, 0x5c, 0x68, 0x39, 0x2f, 0x21, 0x14, 0x13, 0x06, 0x5d,
    0x69, 0x31, 0x30, 0x23, 0x22, 0x15, 0x07, 0x5e, 0x6a, 0x72, 0x32, 0x24, 0x16, 0x08, 0x09, 0x5f,
    0x6b, 0x33, 0x25, 0x17, 0x18, 0x0b, 0x0a, 0x60, 0x6c, 0x34, 0x35, 0x26, 0x27, 0x19, 0x0c, 0x61,
    0x6d, 0x73, 0x28, 0x74, 0x1a, 0x0d, 0x62, 0x6e, 0x3a, 0x36, 0x1c, 0x1b, 0x75, 0x2b, 0x63, 0x76,
    0x55, 0x56, 0x77, 0x78, 0x79, 0x7a, 0x0e, 0x7b, 0x7c, 0x4f, 0x7d, 0x4b, 0x47, 0x7e, 0x7f, 0x6f,
    0x52, 0x53, 0x50, 0x4c, 0x4d, 0x48, 0x01, 0x45, 0x57, 0x4e, 0x51, 0x4a, 0x37, 0x49, 0x46, 0x54,
};

std::uint8_t translate(std::uint8_t code)
{
    if (code < 0x80) return kTranslate[code];
    if (code == 0x83) return 0x41;  // F7 of set 2
    if (code == 0x84) return 0x54;
    return code;  // protocol bytes (FAh, FEh, AAh, EEh...) pass through
}

void putOutput(ControllerState& kbc, std::uint8_t byte)
{
    kbc.output = byte;
    kbc.outputFull = true;
}

}  // namespace

std::uint8_t controllerReadData(ControllerState& kbc)
{
    kbc.outputFull = false;
    return kbc.output;  // an empty buffer still answers with its last byte
}

std::uint8_t controllerStatus(const ControllerState& kbc)
{
    std::uint8_t status = 0x14;  // system flag set, keyboard not inhibited
    if (kbc.outputFull) status |= 0x01;
    if (kbc.inputFull) status |= 0x02;
    return status;
}

std::optional<std::uint8_t> controllerWriteData(ControllerState& kbc, std::uint8_t value, std::uint64_t nowNs)
{
    kbc.inputFull = true;
    kbc.inputTakenNs = nowNs + kInputTakeNs;
    if (kbc.awaitingDataFor == 0x60) {
        kbc.awaitingDataFor = 0;
        kbc.commandByte = value;
        return std::nullopt;
    }
    return value;
}

void controllerWriteCommand(ControllerState& kbc, std::uint8_t value, std::uint64_t nowNs)
{
    kbc.inputFull = true;
    kbc.inputTakenNs = nowNs + kInputTakeNs;
    switch (value) {
    case 0x20: putOutput(kbc, kbc.commandByte); break;
    case 0x60: kbc.awaitingDataFor = 0x60; break;
    case 0xAA: putOutput(kbc, 0x55); break;  // self-test passed
    case 0xAD: kbc.commandByte |= 0x10; break;
    case 0xAE: kbc.commandByte = static_cast<std::uint8_t>(kbc.commandByte & ~0x10); break;
    default: break;
    }
}

bool controllerCanAccept(const ControllerState& kbc)
{
    return !kbc.outputFull && (kbc.commandByte & 0x10) == 0;
}

void controllerAccept(ControllerState& kbc, std::uint8_t byte)
{
    if ((kbc.commandByte & 0x40) == 0) {
        putOutput(kbc, byte);
        return;
    }
    if (byte == 0xF0) {  // a break prefix: folded into bit 7 of the next code
        kbc.breakPrefixSeen = true;
        return;
    }
    std::uint8_t code = translate(byte);
    if (kbc.breakPrefixSeen) {
        code |= 0x80;
        kbc.breakPrefixSeen = false;
    }
    putOutput(kbc, code);
}

bool controllerRequestsIrq1(const ControllerState& kbc)
{
    return kbc.outputFull && (kbc.commandByte & 0x01) != 0;
}

std::uint64_t controllerNextEventNs(const ControllerState& kbc)
{
    return kbc.inputFull ? kbc.inputTakenNs : kNoEvent;
}

void controllerRunEvents(ControllerState& kbc, std::uint64_t nowNs)
{
    if (kbc.inputFull && kbc.inputTakenNs <= nowNs) kbc.inputFull = false;
}

}  // namespace platform
