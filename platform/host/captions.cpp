#include "platform/captions.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

#include "platform/captions_text.h"
#include "platform/shown_texts.h"

namespace platform {

namespace {

// The Johab code: bit 15 set, then 5-bit fields of the initial, the vowel
// and the final; the field values of the 19 initials (2..20), the 21 vowels
// and the 27 finals in Unicode order, the final's fill code 1 for none.
constexpr std::array<std::uint8_t, 21> kVowelFields{3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15,
                                                    18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
constexpr std::array<std::uint8_t, 27> kFinalFields{2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                                    16, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
constexpr std::uint8_t kFillFinal = 1;
constexpr char32_t kFirstSyllable = 0xAC00;
constexpr char32_t kReplacement = 0xFFFD;

char32_t syllableOf(std::uint16_t code)
{
    const int initial = (code >> 10 & 0x1F) - 2;
    const auto vowel = std::find(kVowelFields.begin(), kVowelFields.end(), code >> 5 & 0x1F) - kVowelFields.begin();
    const std::uint8_t finalField = code & 0x1F;
    const auto final = finalField == kFillFinal
                           ? 0
                           : std::find(kFinalFields.begin(), kFinalFields.end(), finalField) - kFinalFields.begin() + 1;
    if (initial < 0 || initial > 18 || vowel == std::ssize(kVowelFields) || final == std::ssize(kFinalFields) + 1)
        return kReplacement;
    return kFirstSyllable + static_cast<char32_t>((initial * 21 + vowel) * 28 + final);
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    // Everything else here lies in U+0800..U+FFFF: three bytes.
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

std::string_view trimmed(std::string_view s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

struct CaptionFile {
    std::map<std::string_view, std::string_view, std::less<>> english;
    std::vector<std::string_view> lines;
};

// Entries are a line, then "= " and its English; "# " notes and blank lines
// between them. The file is ours: a malformed one is a fault of the build.
CaptionFile readCaptionFile()
{
    CaptionFile file;
    std::string_view text = kCaptionsText;
    std::string_view korean;
    while (!text.empty()) {
        const auto end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line.starts_with("# ") || line == "#") continue;
        if (line.starts_with("= ")) {
            if (korean.empty()) throw std::logic_error("captions: English without its line: " + std::string(line));
            if (!file.english.emplace(korean, trimmed(line.substr(2))).second)
                throw std::logic_error("captions: a line given twice: " + std::string(korean));
            file.lines.push_back(korean);
            korean = {};
        } else {
            if (!korean.empty()) throw std::logic_error("captions: a line without English: " + std::string(korean));
            korean = trimmed(line);
        }
    }
    return file;
}

// Reached from exit handlers (the page's ending captions its last screen),
// so it outlives every static destructor.
const CaptionFile& captionFile()
{
    static const auto* file = new CaptionFile(readCaptionFile());
    return *file;
}

bool hasHangul(const ShownText& text)
{
    return std::any_of(text.bytes.begin(), text.bytes.begin() + text.length, [](std::uint8_t b) { return b & 0x80; });
}

}  // namespace

std::string johabToUtf8(std::span<const std::uint8_t> johab)
{
    std::string out;
    for (std::size_t i = 0; i < johab.size(); ++i) {
        if (johab[i] < 0x80) {
            out += static_cast<char>(johab[i]);
            continue;
        }
        const auto code = static_cast<std::uint16_t>(johab[i] << 8 | (i + 1 < johab.size() ? johab[i + 1] : 0));
        appendUtf8(out, syllableOf(code));
        ++i;
    }
    return out;
}

std::optional<std::string_view> englishFor(std::string_view korean)
{
    const auto& english = captionFile().english;
    const auto found = english.find(trimmed(korean));
    if (found == english.end()) return std::nullopt;
    return found->second;
}

std::vector<std::string_view> captionedLines() { return captionFile().lines; }

std::vector<Caption> captionsOnScreen(const MachineState& m)
{
    std::vector<Caption> captions;
    for (const ShownText& text : textsOnScreen(m)) {
        if (!hasHangul(text)) continue;
        Caption caption{johabToUtf8(std::span(text.bytes).first(text.length)), {}};
        if (const auto english = englishFor(caption.korean)) caption.english = *english;
        captions.push_back(std::move(caption));
    }
    return captions;
}

std::string captionText(const std::vector<Caption>& captions)
{
    std::string text;
    for (const Caption& caption : captions) {
        if (caption.english.empty()) continue;
        if (!text.empty()) text += '\n';
        text += caption.english;
    }
    return text;
}

}  // namespace platform
