// The physical keys of the PC's keyboard that the hosts can press, with the
// codes the keyboard sends for each in scan-code sets 2 and 3.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class PcKey : std::uint8_t {
    Esc, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    Minus, Equals, Backspace, Tab,
    Q, W, E, R, T, Y, U, I, O, P, LeftBracket, RightBracket, Enter,
    LeftCtrl, A, S, D, F, G, H, J, K, L, Semicolon, Apostrophe, Backquote,
    LeftShift, Backslash, Z, X, C, V, B, N, M, Comma, Period, Slash, RightShift,
    LeftAlt, Space, CapsLock,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11,
    NumLock, ScrollLock,
    Kp7, Kp8, Kp9, KpMinus, Kp4, Kp5, Kp6, KpPlus, Kp1, Kp2, Kp3, Kp0, KpPeriod, KpStar,
    KpSlash, KpEnter,
    // the separate cursor block
    Insert, Home, PageUp, Delete, End, PageDown, Up, Left, Down, Right,
    Count
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(PcKey::Count);

struct KeyCodes {
    std::uint8_t set2;       // make code in set 2 (after the E0 prefix when extended)
    bool set2Extended;       // set 2 sends E0 before the code
    std::uint8_t set3;       // make code in set 3 (never prefixed)
};

// Codes per key, in PcKey order.
const std::array<KeyCodes, kKeyCount>& keyCodes();
inline const KeyCodes& codesOf(PcKey key) { return keyCodes()[static_cast<std::size_t>(key)]; }

// The names of the key scripts and key maps: these keys, then the letters
// a..z and the digits 0..9, each its own name (a key script's capital is the
// letter with Shift).
struct NamedKey {
    std::string_view name;
    PcKey key;
};
inline constexpr std::array<NamedKey, 12> kNamedKeys{{
    {"esc", PcKey::Esc}, {"space", PcKey::Space}, {"enter", PcKey::Enter},
    {"up", PcKey::Up}, {"down", PcKey::Down}, {"left", PcKey::Left}, {"right", PcKey::Right},
    {"kp2", PcKey::Kp2}, {"kp4", PcKey::Kp4}, {"kp5", PcKey::Kp5}, {"kp6", PcKey::Kp6},
    {"kp8", PcKey::Kp8},
}};
// Every key's name (these, the letters and digits, f1..f11, shift, ctrl,
// alt, tab, home, kpenter...: docs/timeline.md lists them all): what a key
// log writes and keyFromName reads.
std::string_view keyName(PcKey key);
// The names as the messages and the help list them: "esc space ... kp8 a-z
// 0-9", with "A-Z" after "a-z" for the key scripts, which take capitals.
std::string keyNameList(bool withCapitals);
std::optional<PcKey> keyFromName(std::string_view name);
std::optional<PcKey> keyForLetter(char lowercase);

}  // namespace platform
