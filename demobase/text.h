// Bitmap text: Korean syllables in the Johab code composed from three 16x16
// jamo glyphs, and printable ASCII from an 8x8 font, plotted with pset
// straight into video memory.
//
// "HANGUL.FNT" (5504 bytes) holds 172 glyphs of 16 rows x 2 bytes (bit 7 of
// the first byte is the leftmost pixel): five sets of 20 initial consonants,
// two sets of 22 vowels and one set of 28 final consonants, in Johab order,
// glyph 0 of every set blank. Initial sets: 0 before a vertical vowel, 1 above
// a horizontal vowel, 2 with a compound vowel, 3 above a horizontal vowel with
// a final, 4 with a vertical or compound vowel and a final. Vowel sets: 0
// without a final, 1 with one. "ENGLISH.FNT" (768 bytes) holds the characters
// 0x20..0x7F, 8 bytes each, one byte per row.
#pragma once

#include <array>
#include <cstdint>
#include <span>

inline constexpr std::uint32_t kHangulFontBytes = 5504;
inline constexpr std::uint32_t kEnglishFontBytes = 768;

inline constexpr int kHanGlyphBytes = 32;
inline constexpr int kInitialSets = 5;
inline constexpr int kInitialSetGlyphs = 20;
inline constexpr int kVowelSets = 2;
inline constexpr int kVowelSetGlyphs = 22;
inline constexpr int kFinalSetGlyphs = 28;
inline constexpr int kInitialSetBytes = kInitialSetGlyphs * kHanGlyphBytes;  // 640
inline constexpr int kVowelSetBytes = kVowelSetGlyphs * kHanGlyphBytes;      // 704
inline constexpr int kVowelGroupStart = kInitialSets * kInitialSetBytes;     // 3200
inline constexpr int kFinalGroupStart = kVowelGroupStart + kVowelSets * kVowelSetBytes;  // 4608
inline constexpr int kEngGlyphBytes = 8;
inline constexpr std::uint8_t kFirstEngCode = 0x20;
inline constexpr std::uint8_t kLastEngCode = 0x7F;

// Horizontal advance per character; brawl's Latin text is set tighter.
inline constexpr std::int16_t kHanAdvance = 10;
inline constexpr std::int16_t kEngAdvance = 8;
inline constexpr std::int16_t kEngAdvanceBoxed = 6;

// The font images, empty until readFont() has loaded them; owned for the
// whole run. Text whose font is missing draws nothing.
extern std::span<std::uint8_t> hangul;
extern std::span<std::uint8_t> english;

// A 5-bit Johab field to a glyph number within a set: row 0 initial, 1 vowel,
// 2 final. Fill codes and gaps of the code give glyph 0.
extern const std::array<std::array<std::uint8_t, 32>, 3> chain_table;

// Load "HANGUL.FNT" and "ENGLISH.FNT" from the current directory, the names
// matched regardless of case when no file has them exactly. 0 when both were
// opened, 1 when one could not be (the Hangul font stays loaded if only the
// Latin one is missing).
// Called again, it first frees the images it loaded before.
std::int16_t readFont();

// What a program that draws text does in initialize, before it touches the
// display or the keyboard: both font files must be whole regular files (found
// as readFont finds them), then readFont loads them. A missing, short or
// irregular file, or no memory for an image, ends the program with a message
// on standard error naming the file (or `program` and the image) and
// startupFailureStatus.
void requireFonts(const char* program);

// Byte offsets into `hangul` of the three glyphs a syllable is composed of.
struct HanGlyphs {
    int initial;
    int vowel;
    int final;
};
HanGlyphs hanGlyphs(std::uint16_t ch);

// One 16x16 syllable cell with its top-left corner at (i_x, i_y).
void putc_han(std::int16_t i_x, std::int16_t i_y, std::uint16_t ch, std::uint8_t color);
// One 8x8 character; codes outside 0x20..0x7F draw as a space.
void putc_eng(std::int16_t i_x, std::int16_t i_y, std::uint8_t asc, std::uint8_t col);

// Draw the zero-terminated Johab string `st` (it ends at its first 0 byte or
// with the span) from (i_x, i_y) on one line: syllables advance 10 pixels,
// Latin characters sit 2 pixels lower and advance 8. The drawn string and
// its box are then told on the debug port (debug_port.h), for the captions.
void putTextXy(std::int16_t i_x, std::int16_t i_y, std::uint8_t color, std::span<const std::uint8_t> st);
// brawl's form: Latin characters advance 6, and a non-zero `bcolor` paints a
// box behind each character (10x12 for a syllable, 6x8 for a Latin one).
void putTextXy(std::int16_t i_x, std::int16_t i_y, std::uint8_t color, std::uint8_t bcolor,
               std::span<const std::uint8_t> st);
