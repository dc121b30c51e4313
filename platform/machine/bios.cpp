// The BIOS as firmware of the machine: its keyboard interrupt, which turns
// the controller's set-1 codes into the type-ahead buffer's scan code and
// character pairs as an enhanced (101/102-key) keyboard BIOS does, the two
// ways INT 16h reads them, and its video mode set.
#include "platform/machine/bios.h"

#include <array>
#include <optional>
#include <utility>

#include "platform/cpu.h"
#include "platform/machine/keyboard_controller.h"
#include "platform/machine/vga.h"

namespace platform {

namespace {

inline constexpr std::uint64_t kModeSetNs = 5'000'000;   // reprogramming the CRTC and DAC

// What a key puts in the buffer (scan code << 8 | character) alone and with
// Shift, Ctrl or Alt held; 0 where the BIOS stores nothing.
struct KeyForms {
    std::uint16_t plain, shift, ctrl, alt;
};

inline constexpr std::size_t kLastScan = 0x58;  // F12

constexpr std::array<KeyForms, kLastScan + 1> makeForms()
{
    constexpr std::pair<std::uint8_t, KeyForms> listed[] = {
        {0x01, {0x011B, 0x011B, 0x011B, 0x0100}},  // Esc
        {0x02, {0x0231, 0x0221, 0x0000, 0x7800}},  // 1
        {0x03, {0x0332, 0x0340, 0x0300, 0x7900}},  // 2
        {0x04, {0x0433, 0x0423, 0x0000, 0x7A00}},  // 3
        {0x05, {0x0534, 0x0524, 0x0000, 0x7B00}},  // 4
        {0x06, {0x0635, 0x0625, 0x0000, 0x7C00}},  // 5
        {0x07, {0x0736, 0x075E, 0x071E, 0x7D00}},  // 6
        {0x08, {0x0837, 0x0826, 0x0000, 0x7E00}},  // 7
        {0x09, {0x0938, 0x092A, 0x0000, 0x7F00}},  // 8
        {0x0A, {0x0A39, 0x0A28, 0x0000, 0x8000}},  // 9
        {0x0B, {0x0B30, 0x0B29, 0x0000, 0x8100}},  // 0
        {0x0C, {0x0C2D, 0x0C5F, 0x0C1F, 0x8200}},  // -
        {0x0D, {0x0D3D, 0x0D2B, 0x0000, 0x8300}},  // =
        {0x0E, {0x0E08, 0x0E08, 0x0E7F, 0x0E00}},  // Backspace
        {0x0F, {0x0F09, 0x0F00, 0x9400, 0xA500}},  // Tab
        {0x10, {0x1071, 0x1051, 0x1011, 0x1000}},  // Q
        {0x11, {0x1177, 0x1157, 0x1117, 0x1100}},  // W
        {0x12, {0x1265, 0x1245, 0x1205, 0x1200}},  // E
        {0x13, {0x1372, 0x1352, 0x1312, 0x1300}},  // R
        {0x14, {0x1474, 0x1454, 0x1414, 0x1400}},  // T
        {0x15, {0x1579, 0x1559, 0x1519, 0x1500}},  // Y
        {0x16, {0x1675, 0x1655, 0x1615, 0x1600}},  // U
        {0x17, {0x1769, 0x1749, 0x1709, 0x1700}},  // I
        {0x18, {0x186F, 0x184F, 0x180F, 0x1800}},  // O
        {0x19, {0x1970, 0x1950, 0x1910, 0x1900}},  // P
        {0x1A, {0x1A5B, 0x1A7B, 0x1A1B, 0x1A00}},  // [
        {0x1B, {0x1B5D, 0x1B7D, 0x1B1D, 0x1B00}},  // ]
        {0x1C, {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00}},  // Enter
        {0x1E, {0x1E61, 0x1E41, 0x1E01, 0x1E00}},  // A
        {0x1F, {0x1F73, 0x1F53, 0x1F13, 0x1F00}},  // S
        {0x20, {0x2064, 0x2044, 0x2004, 0x2000}},  // D
        {0x21, {0x2166, 0x2146, 0x2106, 0x2100}},  // F
        {0x22, {0x2267, 0x2247, 0x2207, 0x2200}},  // G
        {0x23, {0x2368, 0x2348, 0x2308, 0x2300}},  // H
        {0x24, {0x246A, 0x244A, 0x240A, 0x2400}},  // J
        {0x25, {0x256B, 0x254B, 0x250B, 0x2500}},  // K
        {0x26, {0x266C, 0x264C, 0x260C, 0x2600}},  // L
        {0x27, {0x273B, 0x273A, 0x0000, 0x2700}},  // ;
        {0x28, {0x2827, 0x2822, 0x0000, 0x2800}},  // '
        {0x29, {0x2960, 0x297E, 0x0000, 0x2900}},  // `
        {0x2B, {0x2B5C, 0x2B7C, 0x2B1C, 0x2B00}},  // backslash
        {0x2C, {0x2C7A, 0x2C5A, 0x2C1A, 0x2C00}},  // Z
        {0x2D, {0x2D78, 0x2D58, 0x2D18, 0x2D00}},  // X
        {0x2E, {0x2E63, 0x2E43, 0x2E03, 0x2E00}},  // C
        {0x2F, {0x2F76, 0x2F56, 0x2F16, 0x2F00}},  // V
        {0x30, {0x3062, 0x3042, 0x3002, 0x3000}},  // B
        {0x31, {0x316E, 0x314E, 0x310E, 0x3100}},  // N
        {0x32, {0x326D, 0x324D, 0x320D, 0x3200}},  // M
        {0x33, {0x332C, 0x333C, 0x0000, 0x3300}},  // ,
        {0x34, {0x342E, 0x343E, 0x0000, 0x3400}},  // .
        {0x35, {0x352F, 0x353F, 0x0000, 0x3500}},  // /
        {0x37, {0x372A, 0x372A, 0x9600, 0x3700}},  // keypad *
        {0x39, {0x3920, 0x3920, 0x3920, 0x3920}},  // Space
        {0x3B, {0x3B00, 0x5400, 0x5E00, 0x6800}},  // F1
        {0x3C, {0x3C00, 0x5500, 0x5F00, 0x6900}},  // F2
        {0x3D, {0x3D00, 0x5600, 0x6000, 0x6A00}},  // F3
        {0x3E, {0x3E00, 0x5700, 0x6100, 0x6B00}},  // F4
        {0x3F, {0x3F00, 0x5800, 0x6200, 0x6C00}},  // F5
        {0x40, {0x4000, 0x5900, 0x6300, 0x6D00}},  // F6
        {0x41, {0x4100, 0x5A00, 0x6400, 0x6E00}},  // F7
        {0x42, {0x4200, 0x5B00, 0x6500, 0x6F00}},  // F8
        {0x43, {0x4300, 0x5C00, 0x6600, 0x7000}},  // F9
        {0x44, {0x4400, 0x5D00, 0x6700, 0x7100}},  // F10
        {0x4A, {0x4A2D, 0x4A2D, 0x8E00, 0x4A00}},  // keypad -
        {0x4E, {0x4E2B, 0x4E2B, 0x9000, 0x4E00}},  // keypad +
        {0x57, {0x8500, 0x8700, 0x8900, 0x8B00}},  // F11
        {0x58, {0x8600, 0x8800, 0x8A00, 0x8C00}},  // F12
    };
    std::array<KeyForms, kLastScan + 1> forms{};
    for (const auto& [scan, f] : listed) forms[scan] = f;
    return forms;
}
constexpr std::array<KeyForms, kLastScan + 1> kForms = makeForms();

// The keypad's digit keys: the cursor form, the digit, Ctrl's form. Num Lock
// chooses the digit, Shift turns the choice round; with Alt the digits type a
// character code, stored when Alt is let go.
struct KeypadKey {
    std::uint8_t scan;
    char digit;
    std::uint16_t ctrl;
};
constexpr std::array<KeypadKey, 11> kKeypad{{
    {0x47, '7', 0x7700}, {0x48, '8', 0x8D00}, {0x49, '9', 0x8400}, {0x4B, '4', 0x7300},
    {0x4C, '5', 0x8F00}, {0x4D, '6', 0x7400}, {0x4F, '1', 0x7500}, {0x50, '2', 0x9100},
    {0x51, '3', 0x7600}, {0x52, '0', 0x9200}, {0x53, '.', 0x9300},
}};

// The keys behind the E0 prefix: the cursor block, keypad Enter and slash,
// in the enhanced form the BIOS stores them: E0h where the keypad's twin has
// its character (or 00h), E0h in the place of keypad Enter's and slash's
// scan code. The Alt forms have no twin, and carry 00h.
struct ExtendedKey {
    std::uint8_t scan;
    KeyForms forms;
};
constexpr std::array<ExtendedKey, 12> kExtended{{
    {0x1C, {0xE00D, 0xE00D, 0xE00A, 0xA600}},  // keypad Enter
    {0x35, {0xE02F, 0xE02F, 0x9500, 0xA400}},  // keypad /
    {0x47, {0x47E0, 0x47E0, 0x77E0, 0x9700}},  // Home
    {0x48, {0x48E0, 0x48E0, 0x8DE0, 0x9800}},  // Up
    {0x49, {0x49E0, 0x49E0, 0x84E0, 0x9900}},  // Page Up
    {0x4B, {0x4BE0, 0x4BE0, 0x73E0, 0x9B00}},  // Left
    {0x4D, {0x4DE0, 0x4DE0, 0x74E0, 0x9D00}},  // Right
    {0x4F, {0x4FE0, 0x4FE0, 0x75E0, 0x9F00}},  // End
    {0x50, {0x50E0, 0x50E0, 0x91E0, 0xA000}},  // Down
    {0x51, {0x51E0, 0x51E0, 0x76E0, 0xA100}},  // Page Down
    {0x52, {0x52E0, 0x52E0, 0x92E0, 0xA200}},  // Insert
    {0x53, {0x53E0, 0x53E0, 0x93E0, 0xA300}},  // Delete
}};

void storeKey(BiosState& bios, std::uint16_t key)
{
    if (key == 0 || bios.count == bios.buffer.size() - 1) return;  // full: the real BIOS beeps
    bios.buffer[(bios.head + bios.count) % bios.buffer.size()] = key;
    ++bios.count;
}

bool shifted(const BiosState& bios) { return bios.leftShift || bios.rightShift; }

std::uint16_t formFor(const BiosState& bios, const KeyForms& forms)
{
    if (bios.alt) return forms.alt;
    if (bios.ctrl) return forms.ctrl;
    return shifted(bios) ? forms.shift : forms.plain;
}

bool isLetter(std::uint16_t key)
{
    const auto c = static_cast<char>(key & 0xFF);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void pressExtended(BiosState& bios, std::uint8_t scan)
{
    for (const ExtendedKey& key : kExtended)
        if (key.scan == scan) storeKey(bios, formFor(bios, key.forms));
}

void pressKeypad(BiosState& bios, const KeypadKey& key)
{
    if (bios.alt) {
        if (key.digit == '.') return;
        bios.altNumber = static_cast<std::uint16_t>((bios.altNumber * 10 + (key.digit - '0')) & 0xFF);
        bios.altNumberTyped = true;
        return;
    }
    const auto cursor = static_cast<std::uint16_t>(key.scan << 8);
    if (bios.ctrl) return storeKey(bios, key.ctrl);
    if (bios.numLock != shifted(bios)) return storeKey(bios, static_cast<std::uint16_t>(cursor | key.digit));
    storeKey(bios, cursor);
}

void press(BiosState& bios, std::uint8_t scan)
{
    for (const KeypadKey& key : kKeypad)
        if (key.scan == scan) return pressKeypad(bios, key);
    if (scan > kLastScan) return;
    std::uint16_t key = formFor(bios, kForms[scan]);
    // Caps Lock turns the letters round, whatever Shift says.
    if (bios.capsLock && !bios.alt && !bios.ctrl && isLetter(key)) key ^= 0x20;
    storeKey(bios, key);
}

void altReleased(BiosState& bios)
{
    bios.alt = false;
    if (bios.altNumberTyped) storeKey(bios, bios.altNumber);
    bios.altNumber = 0;
    bios.altNumberTyped = false;
}

void interpret(BiosState& bios, std::uint8_t code)
{
    if (code == 0xE0) {
        bios.extendedPrefix = true;
        return;
    }
    // Protocol bytes. AAh is not among them here: after power-on it is also
    // the release of the left Shift.
    if (code == 0xFA || code == 0xFE || code == 0xEE || code == 0x00 || code == 0xFF) return;
    const bool extended = bios.extendedPrefix;
    bios.extendedPrefix = false;
    const bool release = (code & 0x80) != 0;
    const auto scan = static_cast<std::uint8_t>(code & 0x7F);
    switch (scan) {
    case 0x2A: if (!extended) bios.leftShift = !release; return;  // E0 2A is a fake shift
    case 0x36: if (!extended) bios.rightShift = !release; return;
    case 0x1D: bios.ctrl = !release; return;
    case 0x38:
        if (release) altReleased(bios);
        else bios.alt = true;
        return;
    case 0x3A: if (!release) bios.capsLock = !bios.capsLock; return;
    case 0x45: if (!release) bios.numLock = !bios.numLock; return;
    case 0x46: return;  // Scroll Lock
    default: break;
    }
    if (release) return;
    if (extended) pressExtended(bios, scan);
    else press(bios, scan);
}

}  // namespace

void biosKeyboardInterrupt()
{
    const std::uint8_t code = portIn(kControllerDataPort);
    interpret(state().bios, code);
    portOut(0x20, 0x20);  // end of interrupt
}

std::optional<std::uint16_t> biosReadKey(KeyService service, bool remove)
{
    BiosState& bios = state().bios;
    while (bios.count > 0) {
        std::uint16_t key = bios.buffer[bios.head];
        const auto scan = static_cast<std::uint8_t>(key >> 8);
        const auto character = static_cast<std::uint8_t>(key & 0xFF);
        bool keep = true;
        if (service == KeyService::Compatible) {
            // The 84-key keyboard's forms: its scan codes end at 84h, keypad
            // Enter and slash have their own, the cursor block is the keypad's.
            if (scan == 0xE0) key = static_cast<std::uint16_t>((character == '/' ? 0x3500 : 0x1C00) | character);
            else if (scan > 0x84) keep = false;
            else if (character == 0xE0 && scan != 0) key = static_cast<std::uint16_t>(scan << 8);
        }
        if (!keep || remove) {
            bios.head = static_cast<std::uint8_t>((bios.head + 1) % bios.buffer.size());
            --bios.count;
        }
        if (keep) return key;
    }
    return std::nullopt;
}

void setVideoMode(VideoMode mode)
{
    vgaSetMode(state().vga, mode);
    state().bios.cursorColumn = 0;  // the BIOS's copy of the cursor the VGA has homed
    state().bios.cursorRow = 0;
    waitUntilNs(nowNs() + kModeSetNs);
}

}  // namespace platform
