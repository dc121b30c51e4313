// UTF-8 to the Johab code, usable at compile time and at run time.
//
// Korean text is written in the sources as readable UTF-8 and turned into the
// byte strings the text routines draw: ASCII bytes stay as they are, and each
// precomposed Hangul syllable (U+AC00..U+D7A3) becomes two bytes, high byte
// first, of the 16-bit Johab code: bit 15 set, then three 5-bit fields for the
// initial consonant, the vowel and the final consonant. Anything else has no
// place in these strings: it becomes '?' at run time and is rejected at
// compile time.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace johab {

inline constexpr char32_t kFirstSyllable = 0xAC00;
inline constexpr char32_t kLastSyllable = 0xD7A3;
inline constexpr std::uint8_t kUnencodable = '?';

// Field values of the 19 initials, 21 vowels and 27 finals in Unicode order.
// The final's fill code 1 stands for a syllable without a final; the code
// leaves gaps in the vowel and final fields.
inline constexpr std::uint8_t kFillFinal = 1;
inline constexpr std::array<std::uint8_t, 21> kVowelFields{
    3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
inline constexpr std::array<std::uint8_t, 27> kFinalFields{
    2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
    16, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};

constexpr bool isSyllable(char32_t c) { return c >= kFirstSyllable && c <= kLastSyllable; }

// The Johab code of a precomposed syllable (isSyllable(c) must hold).
constexpr std::uint16_t syllableCode(char32_t c)
{
    const auto index = static_cast<std::uint32_t>(c - kFirstSyllable);
    const std::uint32_t initial = index / (21 * 28) + 2;
    const std::uint32_t vowel = kVowelFields[index / 28 % 21];
    const std::uint32_t final = index % 28 == 0 ? kFillFinal : kFinalFields[index % 28 - 1];
    return static_cast<std::uint16_t>(0x8000u | initial << 10 | vowel << 5 | final);
}

// One character of UTF-8 at `at`: its code point and byte count. A malformed
// sequence yields one byte and `valid` false.
struct Utf8Char {
    char32_t codePoint;
    std::size_t length;
    bool valid;
};

constexpr Utf8Char decodeUtf8(std::string_view s, std::size_t at)
{
    const auto lead = static_cast<std::uint8_t>(s[at]);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return {lead, 1, false};
    }
    if (s.size() - at < length) return {lead, 1, false};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(s[at + k]);
        if ((next & 0xC0) != 0x80) return {lead, 1, false};
        code = code << 6 | (next & 0x3Fu);
    }
    return {code, length, true};
}

// How a character is stored: one ASCII byte, two Johab bytes, or '?'.
constexpr std::size_t encodedSize(const Utf8Char& c)
{
    return c.valid && isSyllable(c.codePoint) ? 2 : 1;
}

constexpr bool encodable(const Utf8Char& c)
{
    return c.valid && (c.codePoint < 0x80 || isSyllable(c.codePoint));
}

// Bytes that encode() writes for `utf8`, not counting a terminator.
constexpr std::size_t encodedLength(std::string_view utf8)
{
    std::size_t n = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Char c = decodeUtf8(utf8, at);
        n += encodedSize(c);
        at += c.length;
    }
    return n;
}

// True when every character of `utf8` is ASCII or a Hangul syllable.
constexpr bool encodable(std::string_view utf8)
{
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Char c = decodeUtf8(utf8, at);
        if (!encodable(c)) return false;
        at += c.length;
    }
    return true;
}

// Write the encoding of `utf8` to the start of `out`, which must hold at
// least encodedLength(utf8) bytes.
constexpr void encode(std::string_view utf8, std::span<std::uint8_t> out)
{
    std::size_t n = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Char c = decodeUtf8(utf8, at);
        if (encodedSize(c) == 2) {
            const std::uint16_t code = syllableCode(c.codePoint);
            out[n++] = static_cast<std::uint8_t>(code >> 8);
            out[n++] = static_cast<std::uint8_t>(code & 0xFF);
        } else {
            out[n++] = encodable(c) ? static_cast<std::uint8_t>(c.codePoint) : kUnencodable;
        }
        at += c.length;
    }
}

// A string literal as a template argument, so that text<"..."> below can
// size its array from the literal's contents.
template <std::size_t N>
struct Utf8Literal {
    std::array<char, N> chars{};
    constexpr Utf8Literal(const char (&s)[N]) { std::copy_n(s, N, chars.begin()); }
    constexpr std::string_view view() const { return {chars.data(), N - 1}; }
};

template <Utf8Literal S>
constexpr auto makeText()
{
    static_assert(encodable(S.view()), "only ASCII and Hangul syllables can be stored");
    std::array<std::uint8_t, encodedLength(S.view()) + 1> bytes{};
    encode(S.view(), bytes);
    return bytes;
}

// The zero-terminated Johab byte string of a UTF-8 literal, built by the
// compiler: johab::text<"말해!"> holds 0xA0 0x69 0xD0 0x81 '!' 0.
template <Utf8Literal S>
inline constexpr auto text = makeText<S>();

}  // namespace johab
