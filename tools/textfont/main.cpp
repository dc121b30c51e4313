// textfont FONT.pcf.gz FACE8x8.txt HEADER: the machine's two fonts, into a
// header it is built with. The text screen's, from an 8x16 bitmap font in
// code page 437 order (the X server's PCF format, gzipped): every glyph must
// fill its 8x16 cell; a code the font lacks gets the font's default
// character, as the X server would show it. The BIOS's 8x8 face for the
// graphics mode, from a text-art source of art/fonts drawing 20h..7Eh; the
// other codes are blank.
#include <zlib.h>

#include "datagen/font_art.h"
#include "platform/atomic_file.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

inline constexpr int kCharacters = 256;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;

// The PCF tables read here and the bits of a table's format word.
inline constexpr std::uint32_t kMetricsTable = 1u << 2;
inline constexpr std::uint32_t kBitmapsTable = 1u << 3;
inline constexpr std::uint32_t kEncodingsTable = 1u << 5;
inline constexpr std::uint32_t kCompressedMetrics = 0x100;
inline constexpr std::uint32_t kMostSignificantByteFirst = 1u << 2;
inline constexpr std::uint32_t kMostSignificantBitFirst = 1u << 3;

[[noreturn]] void fail(const std::string& why) { throw std::runtime_error(why); }

std::vector<std::uint8_t> readGzip(const std::string& path)
{
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) fail("cannot open " + path);
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 16384> chunk{};
    int n = 0;
    while ((n = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0)
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
    const bool broken = n < 0;
    gzclose(file);
    if (broken) fail("cannot decompress " + path);
    return bytes;
}

// Reads integers of one table in the byte order its format word gives.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, std::size_t at, bool bigEndian)
        : bytes_(bytes), at_(at), bigEndian_(bigEndian) {}

    std::uint32_t u32() { return static_cast<std::uint32_t>(take(4)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(take(2)); }
    std::uint8_t u8() { return static_cast<std::uint8_t>(take(1)); }
    std::size_t at() const { return at_; }

private:
    std::uint64_t take(std::size_t n)
    {
        if (at_ + n > bytes_.size()) fail("the font file ends inside a table");
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t b = bytes_[at_ + i];
            value |= bigEndian_ ? b << (8 * (n - 1 - i)) : b << (8 * i);
        }
        at_ += n;
        return value;
    }
    std::span<const std::uint8_t> bytes_;
    std::size_t at_;
    bool bigEndian_;
};

struct Table {
    std::uint32_t format;
    Reader reader;  // after the table's own format word
};

std::optional<Table> findTable(std::span<const std::uint8_t> pcf, std::uint32_t type)
{
    Reader header(pcf, 0, false);
    if (header.u32() != 0x70636601) fail("not a PCF font");  // "\1fcp"
    const std::uint32_t count = header.u32();
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t tableType = header.u32();
        header.u32();  // the format, repeated at the table's start
        header.u32();  // size
        const std::uint32_t offset = header.u32();
        if (tableType != type) continue;
        const std::uint32_t format = Reader(pcf, offset, false).u32();
        return Table{format, Reader(pcf, offset + 4, (format & kMostSignificantByteFirst) != 0)};
    }
    return std::nullopt;
}

Table requireTable(std::span<const std::uint8_t> pcf, std::uint32_t type, const char* name)
{
    if (auto table = findTable(pcf, type)) return *table;
    fail(std::string("the font has no ") + name + " table");
}

struct Metrics {
    int left, right, width, ascent, descent;
};

std::vector<Metrics> readMetrics(std::span<const std::uint8_t> pcf)
{
    Table t = requireTable(pcf, kMetricsTable, "metrics");
    const bool compressed = (t.format & kCompressedMetrics) != 0;
    const std::uint32_t count = compressed ? t.reader.u16() : t.reader.u32();
    std::vector<Metrics> metrics;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (compressed) {
            auto v = [&] { return static_cast<int>(t.reader.u8()) - 0x80; };
            metrics.push_back({v(), v(), v(), v(), v()});
        } else {
            auto v = [&] { return static_cast<int>(static_cast<std::int16_t>(t.reader.u16())); };
            metrics.push_back({v(), v(), v(), v(), v()});
            t.reader.u16();  // attributes
        }
    }
    return metrics;
}

// The glyph index of each character code 0..255.
std::array<std::uint16_t, kCharacters> readEncodings(std::span<const std::uint8_t> pcf)
{
    constexpr std::uint16_t kNoGlyph = 0xFFFF;
    Table t = requireTable(pcf, kEncodingsTable, "encodings");
    const int firstCol = t.reader.u16(), lastCol = t.reader.u16();
    const int firstRow = t.reader.u16(), lastRow = t.reader.u16();
    const std::uint16_t defaultCharacter = t.reader.u16();
    if (firstRow != 0 || lastRow != 0 || firstCol != 0 || lastCol < kCharacters - 1)
        fail("the font does not encode the single-byte codes 0 to 255");
    std::array<std::uint16_t, kCharacters> glyphs{};
    for (std::uint16_t& g : glyphs) g = t.reader.u16();
    if (defaultCharacter >= kCharacters || glyphs[defaultCharacter] == kNoGlyph)
        fail("the font's default character is not among its characters");
    for (std::uint16_t& g : glyphs)
        if (g == kNoGlyph) g = glyphs[defaultCharacter];
    return glyphs;
}

// 16 rows of 8 pixels per character, bit 7 the leftmost pixel.
std::array<std::uint8_t, kCharacters * kCellHeight> convert(std::span<const std::uint8_t> pcf)
{
    const std::vector<Metrics> metrics = readMetrics(pcf);
    const std::array<std::uint16_t, kCharacters> glyphs = readEncodings(pcf);
    Table t = requireTable(pcf, kBitmapsTable, "bitmaps");
    const std::uint32_t count = t.reader.u32();
    std::vector<std::uint32_t> offsets(count);
    for (std::uint32_t& o : offsets) o = t.reader.u32();
    std::array<std::uint32_t, 4> sizes{};
    for (std::uint32_t& s : sizes) s = t.reader.u32();
    const std::size_t data = t.reader.at();
    const std::size_t rowPad = std::size_t{1} << (t.format & 3);
    const std::uint32_t dataSize = sizes[t.format & 3];
    if ((t.format & kMostSignificantBitFirst) == 0) fail("the font's bitmaps keep the leftmost pixel in bit 0");
    if (count != metrics.size()) fail("the font's bitmaps and metrics disagree");

    std::array<std::uint8_t, kCharacters * kCellHeight> font{};
    for (int c = 0; c < kCharacters; ++c) {
        const std::uint16_t g = glyphs[static_cast<std::size_t>(c)];
        if (g >= count) fail("a character names a glyph the font does not have");
        const Metrics& m = metrics[g];
        if (m.left != 0 || m.right != kCellWidth || m.width != kCellWidth || m.ascent + m.descent != kCellHeight)
            fail("character " + std::to_string(c) + " does not fill an 8x16 cell");
        for (int row = 0; row < kCellHeight; ++row) {
            const std::size_t at = offsets[g] + static_cast<std::size_t>(row) * rowPad;
            if (at >= dataSize || data + at >= pcf.size()) fail("a glyph runs past the font's bitmaps");
            font[static_cast<std::size_t>(c * kCellHeight + row)] = pcf[data + at];
        }
    }
    return font;
}

inline constexpr int kFaceHeight = 8;
inline constexpr char32_t kFirstDrawn = 0x20, kLastDrawn = 0x7E;

std::vector<std::uint8_t> drawGraphicsFace(const std::string& source)
{
    datagen::FontGroup bios{"bios", 1, 0, static_cast<int>(kFirstDrawn), {}};
    for (char32_t c = kFirstDrawn; c <= kLastDrawn; ++c) bios.labels.push_back(c);
    return datagen::drawFont(source, {kCellWidth, kFaceHeight, kCharacters * kFaceHeight, {bios}});
}

void writeTable(std::ostringstream& out, const char* name, std::span<const std::uint8_t> font, int rows)
{
    out << "inline constexpr std::array<std::uint8_t, " << font.size() << "> " << name << "{\n";
    for (std::size_t i = 0; i < font.size(); ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X,", font[i]);
        const auto row = static_cast<int>(i % static_cast<std::size_t>(rows));
        out << (row == 0 ? "    " : " ") << hex << (row == rows - 1 ? "\n" : "");
    }
    out << "};\n\n";
}

void writeHeader(const std::string& path, const std::string& textSource, const std::string& faceSource,
                 const std::array<std::uint8_t, kCharacters * kCellHeight>& text, std::span<const std::uint8_t> face)
{
    std::ostringstream out;
    out << "// Made at build time by tools/textfont from " << textSource << ":\n"
        << "// Terminus Font, Copyright (c) 2010-2014 Dimitar Toshkov Zhekov, under the\n"
        << "// SIL Open Font License 1.1 (/usr/share/doc/xfonts-terminus-dos/copyright);\n"
        << "// and from " << faceSource << ", our own.\n"
        << "#pragma once\n\n#include <array>\n#include <cstdint>\n\nnamespace platform {\n\n"
        << "// The text screen's characters in code page 437 order: 16 rows of 8\n"
        << "// pixels each, top to bottom, bit 7 the leftmost pixel.\n";
    writeTable(out, "kTextFont", text, kCellHeight);
    out << "// The BIOS's characters in the graphics mode: 8 rows of 8 pixels each.\n";
    writeTable(out, "kGraphicsFont", face, kFaceHeight);
    out << "}  // namespace platform\n";
    // Whole or not at all: a header cut short by a full disk would still be
    // newer than its sources, and the build would take it.
    try {
        platform::writeFileAtomically(path, out.str());
    } catch (const platform::FileError& e) {
        fail("cannot write " + path + ": " + e.what());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: textfont FONT.pcf.gz FACE8x8.txt HEADER\n");
        return 2;
    }
    std::array<std::uint8_t, kCharacters * kCellHeight> text{};
    try {
        text = convert(readGzip(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "textfont: %s: %s\n", argv[1], e.what());
        return 1;
    }
    try {
        writeHeader(argv[3], argv[1], argv[2], text, drawGraphicsFace(argv[2]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "textfont: %s\n", e.what());  // a face's faults name its file and line
        return 1;
    }
    return 0;
}
