// The captions: the Johab code read back as text, the English of every line
// the programs can draw, and captions that follow the lines on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demobase/johab.h"
#include "demobase/text.h"
#include "demobase/video.h"
#include "platform/captions.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "programs/brawl/closing_texts.h"
#include "programs/brawl/talks.h"
#include "programs/intro/script.h"
#include "support/machine_fixture.h"

namespace {

std::string utf8(std::span<const std::uint8_t> johab)
{
    const auto end = std::find(johab.begin(), johab.end(), 0);
    return platform::johabToUtf8(std::span(johab.begin(), end));
}

// Every line intro and brawl can draw, as UTF-8.
std::vector<std::string> programLines()
{
    std::vector<std::string> lines;
    for (const auto line : script) lines.push_back(utf8(line));
    for (const auto line : talks) lines.push_back(utf8(line));
    for (const auto& closing : closingTexts) lines.push_back(utf8(closing.text));
    return lines;
}

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(' ');
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Every syllable's code reads back as that syllable; ASCII stays; a code of
// no syllable (a fill code, a gap of a field) reads as U+FFFD.
TEST(Captions, JohabReadsBackAsTheTextItWasMadeFrom)
{
    for (char32_t c = johab::kFirstSyllable; c <= johab::kLastSyllable; ++c) {
        const std::uint16_t code = johab::syllableCode(c);
        const std::uint8_t bytes[] = {static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code & 0xFF)};
        const std::string expected{static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                                   static_cast<char>(0x80 | (c & 0x3F))};
        ASSERT_EQ(platform::johabToUtf8(bytes), expected) << std::hex << static_cast<std::uint32_t>(c);
    }
    EXPECT_EQ(utf8(johab::text<"8 초만 기다리세요">), "8 초만 기다리세요");
    const std::uint8_t noSyllable[] = {'a', 0x84, 0x41, 'b', 0x88};  // all fill codes; a lone lead byte
    EXPECT_EQ(platform::johabToUtf8(noSyllable), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

// The captions file has the English of every line, and no line the programs
// do not draw.
TEST(Captions, EveryLineOfTheProgramsHasItsEnglish)
{
    const auto lines = programLines();
    ASSERT_EQ(lines.size(), 33u + 48u + 6u);
    for (const std::string& line : lines) {
        const auto translation = platform::englishFor(line);
        ASSERT_TRUE(translation.has_value()) << "no English for \"" << line << "\"";
        EXPECT_FALSE(translation->empty()) << line;
    }
    for (const std::string_view line : platform::captionedLines())
        EXPECT_TRUE(std::ranges::any_of(lines, [&](const std::string& l) { return trimmed(l) == line; }))
            << "\"" << line << "\" is drawn by no program";
}

class CaptionsOnScreen : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        copyDataFiles(scratch, {"HANGUL.FNT", "ENGLISH.FNT"});
        ASSERT_EQ(readFont(), 0);
        set320x200x256();
    }

    static std::vector<std::string> shown()
    {
        std::vector<std::string> captions;
        for (const auto& caption : platform::captionsOnScreen(platform::state())) captions.push_back(caption.english);
        return captions;
    }
};

// A line is captioned from the moment it is drawn until its pixels change:
// cleared, drawn over by another line, covered by a copied frame, or gone
// with the graphics mode. A string without Hangul has no caption.
TEST_F(CaptionsOnScreen, ACaptionLastsWhileItsLineIsOnTheScreen)
{
    const auto vga = dos::videoMemory();
    EXPECT_TRUE(shown().empty());
    putTextXy(25, 25, 15, 0, talks[0]);
    putTextXy(270, 144, 1, 15, johab::text<"500/500">);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Who are you?"}));
    putTextXy(170, 60, 15, 0, talks[1]);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Who are you?", "Dunno."}));
    EXPECT_EQ(platform::captionText(platform::captionsOnScreen(platform::state())), "Who are you?\nDunno.");
    vga[320 * 30 + 300] = 9;  // a pixel beside the first line's box
    EXPECT_EQ(shown().size(), 2u);

    std::fill_n(vga.begin() + 320 * 60, 320 * 16, 0);  // the second line's rows cleared
    EXPECT_EQ(shown(), (std::vector<std::string>{"Who are you?"}));
    putTextXy(25, 25, 15, 0, talks[2]);  // over the first line
    EXPECT_EQ(shown(), (std::vector<std::string>{"Oh, is that so?"}));
    const std::vector<std::uint8_t> frame(64000, 3);
    std::copy(frame.begin(), frame.end(), vga.begin());  // a frame copied over it
    EXPECT_TRUE(shown().empty());

    putTextXy(16, 176, 15, script[0]);
    EXPECT_EQ(shown().size(), 1u);
    setTextMode();
    EXPECT_TRUE(shown().empty());
}
