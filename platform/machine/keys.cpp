#include "platform/keys.h"

namespace platform {

const std::array<KeyCodes, kKeyCount>& keyCodes()
{
    // set 2 code, set 2 needs E0, set 3 code
    static constexpr std::array<KeyCodes, kKeyCount> table{{
        {0x76, false, 0x08},  // Esc
        {0x16, false, 0x16}, {0x1E, false, 0x1E}, {0x26, false, 0x26}, {0x25, false, 0x25},
        {0x2E, false, 0x2E}, {0x36, false, 0x36}, {0x3D, false, 0x3D}, {0x3E, false, 0x3E},
        {0x46, false, 0x46}, {0x45, false, 0x45},  // 1..9, 0
        {0x4E, false, 0x4E}, {0x55, false, 0x55},  // - =
        {0x66, false, 0x66}, {0x0D, false, 0x0D},  // Backspace, Tab
        {0x15, false, 0x15}, {0x1D, false, 0x1D}, {0x24, false, 0x24}, {0x2D, false, 0x2D},
        {0x2C, false, 0x2C}, {0x35, false, 0x35}, {0x3C, false, 0x3C}, {0x43, false, 0x43},
        {0x44, false, 0x44}, {0x4D, false, 0x4D},  // Q..P
        {0x54, false, 0x54}, {0x5B, false, 0x5B}, {0x5A, false, 0x5A},  // [ ] Enter
        {0x14, false, 0x11},  // Left Ctrl
        {0x1C, false, 0x1C}, {0x1B, false, 0x1B}, {0x23, false, 0x23}, {0x2B, false, 0x2B},
        {0x34, false, 0x34}, {0x33, false, 0x33}, {0x3B, false, 0x3B}, {0x42, false, 0x42},
        {0x4B, false, 0x4B},  // A..L
        {0x4C, false, 0x4C}, {0x52, false, 0x52}, {0x0E, false, 0x0E},  // ; ' `
        {0x12, false, 0x12}, {0x5D, false, 0x5C},  // Left Shift, backslash
        {0x1A, false, 0x1A}, {0x22, false, 0x22}, {0x21, false, 0x21}, {0x2A, false, 0x2A},
        {0x32, false, 0x32}, {0x31, false, 0x31}, {0x3A, false, 0x3A},  // Z..M
        {0x41, false, 0x41}, {0x49, false, 0x49}, {0x4A, false, 0x4A},  // , . /
        {0x59, false, 0x59},  // Right Shift
        {0x11, false, 0x19}, {0x29, false, 0x29}, {0x58, false, 0x14},  // Alt, Space, Caps Lock
        {0x05, false, 0x07}, {0x06, false, 0x0F}, {0x04, false, 0x17}, {0x0C, false, 0x1F},
        {0x03, false, 0x27}, {0x0B, false, 0x2F}, {0x83, false, 0x37}, {0x0A, false, 0x3F},
        {0x01, false, 0x47}, {0x09, false, 0x4F}, {0x78, false, 0x56},  // F1..F11
        {0x77, false, 0x76}, {0x7E, false, 0x5F},  // Num Lock, Scroll Lock
        {0x6C, false, 0x6C}, {0x75, false, 0x75}, {0x7D, false, 0x7D}, {0x7B, false, 0x84},
        {0x6B, false, 0x6B}, {0x73, false, 0x73}, {0x74, false, 0x74}, {0x79, false, 0x7C},
        {0x69, false, 0x69}, {0x72, false, 0x72}, {0x7A, false, 0x7A}, {0x70, false, 0x70},
        {0x71, false, 0x71}, {0x7C, false, 0x7E},  // keypad 7 8 9 - 4 5 6 + 1 2 3 0 . *
        {0x4A, true, 0x77}, {0x5A, true, 0x79},   // keypad / and Enter
        {0x70, true, 0x67}, {0x6C, true, 0x6E}, {0x7D, true, 0x6F},  // Insert Home PgUp
        {0x71, true, 0x64}, {0x69, true, 0x65}, {0x7A, true, 0x6D},  // Delete End PgDn
        {0x75, true, 0x63}, {0x6B, true, 0x61}, {0x72, true, 0x60}, {0x74, true, 0x6A},
    }};
    return table;
}

std::optional<PcKey> keyForLetter(char lowercase)
{
    static constexpr std::array<PcKey, 26> letters{
        PcKey::A, PcKey::B, PcKey::C, PcKey::D, PcKey::E, PcKey::F, PcKey::G, PcKey::H, PcKey::I,
        PcKey::J, PcKey::K, PcKey::L, PcKey::M, PcKey::N, PcKey::O, PcKey::P, PcKey::Q, PcKey::R,
        PcKey::S, PcKey::T, PcKey::U, PcKey::V, PcKey::W, PcKey::X, PcKey::Y, PcKey::Z};
    if (lowercase < 'a' || lowercase > 'z') return std::nullopt;
    return letters[static_cast<std::size_t>(lowercase - 'a')];
}

namespace {

// Every key's name, in PcKey order: what a key log writes and a key script reads.
constexpr std::array<std::string_view, kKeyCount> kKeyNames{
    "esc", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0",
    "minus", "equals", "backspace", "tab",
    "q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "lbracket", "rbracket", "enter",
    "ctrl", "a", "s", "d", "f", "g", "h", "j", "k", "l", "semicolon", "apostrophe", "backquote",
    "shift", "backslash", "z", "x", "c", "v", "b", "n", "m", "comma", "period", "slash", "rshift",
    "alt", "space", "capslock",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11",
    "numlock", "scrolllock",
    "kp7", "kp8", "kp9", "kpminus", "kp4", "kp5", "kp6", "kpplus", "kp1", "kp2", "kp3", "kp0", "kpperiod",
    "kpstar", "kpslash", "kpenter",
    "insert", "home", "pageup", "delete", "end", "pagedown", "up", "left", "down", "right",
};

}  // namespace

std::string_view keyName(PcKey key) { return kKeyNames[static_cast<std::size_t>(key)]; }

std::string keyNameList(bool withCapitals)
{
    std::string list;
    for (const NamedKey& n : kNamedKeys) list += std::string(n.name) + ' ';
    return list + (withCapitals ? "a-z A-Z 0-9" : "a-z 0-9");
}

std::optional<PcKey> keyFromName(std::string_view name)
{
    for (std::size_t k = 0; k < kKeyCount; ++k)
        if (kKeyNames[k] == name) return static_cast<PcKey>(k);
    return std::nullopt;
}

}  // namespace platform
