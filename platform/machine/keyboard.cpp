// The keyboard: it turns key presses into scan codes of its current set,
// repeats held keys where the key mode says so, obeys the host's commands,
// and sends its bytes one at a time to the controller over the serial line.
#include "platform/machine/keyboard.h"

#include <algorithm>

namespace platform {

namespace {

inline constexpr std::uint64_t kByteOnWireNs = 1'000'000;  // 11 bits at about 11 kHz
// The power-on typematic rate: a 500 ms delay, then 10.9 characters a second.
inline constexpr std::uint64_t kTypematicDelayNs = 500'000'000;
inline constexpr std::uint64_t kTypematicPeriodNs = 91'743'119;

// Set-3 key modes: whether a key sends a break code and whether it repeats.
enum KeyMode : std::uint8_t { kBreak = 1, kTypematic = 2 };

std::uint8_t defaultSet3Mode(PcKey key)
{
    switch (key) {
    case PcKey::LeftShift: case PcKey::RightShift: case PcKey::LeftCtrl: case PcKey::LeftAlt:
        return kBreak;  // the modifiers report their release and never repeat
    default:
        return kTypematic;
    }
}

}  // namespace

void keyboardReset(KeyboardState& kbd)
{
    for (std::size_t k = 0; k < kKeyCount; ++k) kbd.set3Mode[k] = defaultSet3Mode(static_cast<PcKey>(k));
    kbd.typematicKey = 0xFF;
}

namespace {

void queueFront(KeyboardState& kbd, std::uint8_t byte)
{
    if (kbd.queueCount == kbd.queue.size()) return;
    kbd.queueHead = static_cast<std::uint8_t>((kbd.queueHead + kbd.queue.size() - 1) % kbd.queue.size());
    kbd.queue[kbd.queueHead] = byte;
    ++kbd.queueCount;
}

void clearQueue(KeyboardState& kbd)
{
    kbd.queueCount = 0;
    kbd.queueHead = 0;
}

void sendMake(KeyboardState& kbd, PcKey key)
{
    const KeyCodes& codes = codesOf(key);
    if (kbd.scanSet == 3) {
        keyboardQueue(kbd, codes.set3);
        return;
    }
    if (codes.set2Extended) keyboardQueue(kbd, 0xE0);
    keyboardQueue(kbd, codes.set2);
}

void sendBreak(KeyboardState& kbd, PcKey key)
{
    const KeyCodes& codes = codesOf(key);
    if (kbd.scanSet == 3) {
        if ((kbd.set3Mode[static_cast<std::size_t>(key)] & kBreak) == 0) return;
        keyboardQueue(kbd, 0xF0);
        keyboardQueue(kbd, codes.set3);
        return;
    }
    if (codes.set2Extended) keyboardQueue(kbd, 0xE0);
    keyboardQueue(kbd, 0xF0);
    keyboardQueue(kbd, codes.set2);
}

bool repeats(const KeyboardState& kbd, PcKey key)
{
    return kbd.scanSet != 3 || (kbd.set3Mode[static_cast<std::size_t>(key)] & kTypematic) != 0;
}

void setAllModes(KeyboardState& kbd, std::uint8_t mode) { kbd.set3Mode.fill(mode); }

// A command or data byte from the host, received whole. Unknown commands
// are answered with a resend request, as a keyboard that does not have them does.
void obey(KeyboardState& kbd, std::uint8_t byte)
{
    const auto reply = static_cast<KeyboardReply>(kbd.reply);
    if (reply == KeyboardReply::Silent) return;
    if (reply == KeyboardReply::Resend) {
        queueFront(kbd, 0xFE);
        return;
    }
    if (kbd.awaitingArgumentFor != 0) {
        const std::uint8_t command = kbd.awaitingArgumentFor;
        kbd.awaitingArgumentFor = 0;
        if (command == 0xF0) {
            if (byte == 0) {
                queueFront(kbd, kbd.scanSet);
                queueFront(kbd, 0xFA);
                return;
            }
            if (byte >= 1 && byte <= 3) {
                clearQueue(kbd);
                kbd.scanSet = byte;
            }
        }
        queueFront(kbd, 0xFA);  // LEDs (EDh) and the key-mode data bytes are just acknowledged
        return;
    }
    switch (byte) {
    case 0xED: case 0xF0: case 0xFB: case 0xFC: case 0xFD:
        kbd.awaitingArgumentFor = byte;
        queueFront(kbd, 0xFA);
        return;
    case 0xF4: break;  // enable scanning: it always is
    case 0xF8: setAllModes(kbd, kBreak); break;
    case 0xFA: setAllModes(kbd, kBreak | kTypematic); break;
    default:
        queueFront(kbd, 0xFE);
        return;
    }
    queueFront(kbd, 0xFA);
}

}  // namespace

void keyboardQueue(KeyboardState& kbd, std::uint8_t byte)
{
    if (kbd.queueCount == kbd.queue.size()) return;  // the keyboard's buffer overflows silently
    kbd.queue[(kbd.queueHead + kbd.queueCount) % kbd.queue.size()] = byte;
    ++kbd.queueCount;
}

void keyboardPress(KeyboardState& kbd, PcKey key, std::uint64_t nowNs)
{
    const auto k = static_cast<std::size_t>(key);
    if (kbd.held[k]) return;
    kbd.held[k] = true;
    sendMake(kbd, key);
    if (repeats(kbd, key)) {
        kbd.typematicKey = static_cast<std::uint8_t>(key);
        kbd.typematicAtNs = nowNs + kTypematicDelayNs;
    } else if (kbd.typematicKey == k) {
        kbd.typematicKey = 0xFF;
    }
}

void keyboardRelease(KeyboardState& kbd, PcKey key)
{
    const auto k = static_cast<std::size_t>(key);
    if (!kbd.held[k]) return;
    kbd.held[k] = false;
    if (kbd.typematicKey == k) kbd.typematicKey = 0xFF;
    sendBreak(kbd, key);
}

void keyboardReceive(KeyboardState& kbd, std::uint8_t byte, std::uint64_t nowNs)
{
    kbd.receiving = true;
    kbd.receivingByte = byte;
    kbd.receiveDoneNs = nowNs + kByteOnWireNs;
}

namespace {

bool readyToSend(const KeyboardState& kbd) { return !kbd.sending && !kbd.receiving && kbd.queueCount > 0; }

}  // namespace

std::uint64_t keyboardNextEventNs(const KeyboardState& kbd, bool controllerReady, std::uint64_t nowNs)
{
    if (controllerReady && readyToSend(kbd)) return nowNs;
    std::uint64_t next = kNoEvent;
    if (kbd.sending) next = std::min(next, kbd.sendDoneNs);
    if (kbd.receiving) next = std::min(next, kbd.receiveDoneNs);
    if (kbd.typematicKey != 0xFF) next = std::min(next, kbd.typematicAtNs);
    return next;
}

std::optional<std::uint8_t> keyboardRunEvents(KeyboardState& kbd, std::uint64_t nowNs)
{
    if (kbd.receiving && kbd.receiveDoneNs <= nowNs) {
        kbd.receiving = false;
        obey(kbd, kbd.receivingByte);
    }
    if (kbd.typematicKey != 0xFF && kbd.typematicAtNs <= nowNs) {
        // A set or key-mode change since the press may have ended the repeat.
        const auto key = static_cast<PcKey>(kbd.typematicKey);
        if (repeats(kbd, key)) {
            sendMake(kbd, key);
            kbd.typematicAtNs = nowNs + kTypematicPeriodNs;
        } else {
            kbd.typematicKey = 0xFF;
        }
    }
    if (kbd.sending && kbd.sendDoneNs <= nowNs) {
        kbd.sending = false;
        return kbd.sendingByte;
    }
    return std::nullopt;
}

void keyboardSendNext(KeyboardState& kbd, std::uint64_t nowNs)
{
    if (!readyToSend(kbd)) return;
    kbd.sendingByte = kbd.queue[kbd.queueHead];
    kbd.queueHead = static_cast<std::uint8_t>((kbd.queueHead + 1) % kbd.queue.size());
    --kbd.queueCount;
    kbd.sending = true;
    kbd.sendDoneNs = nowNs + kByteOnWireNs;
}

}  // namespace platform
