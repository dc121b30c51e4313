#include "text_preview.h"

#include <cstdio>
#include <vector>

#include "demobase/johab.h"
#include "demobase/text.h"
#include "demobase/video.h"
#include "platform/machine.h"
#include "platform/png.h"
#include "programs/brawl/closing_texts.h"
#include "programs/brawl/talks.h"
#include "programs/intro/script.h"

namespace {

constexpr std::uint8_t kWhite = 15;  // in the VGA's start-up palette
constexpr std::uint8_t kGrey = 7;
constexpr int kLineHeight = 20;
constexpr int kLinesPerScreen = 10;
constexpr int kTalksPerTurn = 6;

// A headless machine in mode 13h with both fonts loaded whole; a missing or
// short font file ends the tool with a message naming it.
void startMachine()
{
    platform::bootMachine();
    requireFonts("preview");
    set320x200x256();
}

// Screens drawn one after another, kept as one tall RGB picture.
class ScreenStack {
public:
    void take()
    {
        const std::vector<std::uint8_t> rgb = platform::frameToRgb(platform::currentFrame());
        rgb_.insert(rgb_.end(), rgb.begin(), rgb.end());
        ++screens_;
        set320x200x256();
    }

    int save(const char* outPng, int scale = 1) const
    {
        const int width = kScreenWidth * scale, height = kScreenHeight * screens_ * scale;
        std::vector<std::uint8_t> scaled(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c)
                    scaled[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3 +
                           static_cast<std::size_t>(c)] =
                        rgb_[(static_cast<std::size_t>(y / scale) * kScreenWidth + static_cast<std::size_t>(x / scale)) * 3 +
                             static_cast<std::size_t>(c)];
        if (platform::writePng(outPng, width, height, scaled)) return 0;
        std::fprintf(stderr, "preview: cannot write %s\n", outPng);
        return 1;
    }

private:
    std::vector<std::uint8_t> rgb_;
    int screens_ = 0;
};

std::vector<std::uint8_t> toJohab(const std::string& utf8)
{
    if (!johab::encodable(utf8))
        std::fprintf(stderr, "preview: \"%s\" has characters other than ASCII and Hangul syllables; they show as '?'\n",
                     utf8.c_str());
    std::vector<std::uint8_t> bytes(johab::encodedLength(utf8) + 1);
    johab::encode(utf8, bytes);
    return bytes;
}

}  // namespace

int renderTextLines(const char* outPng, std::span<const std::string> utf8Lines)
{
    startMachine();
    ScreenStack stack;
    for (std::size_t i = 0; i < utf8Lines.size(); ++i) {
        const auto y = static_cast<std::int16_t>(2 + kLineHeight * static_cast<int>(i % kLinesPerScreen));
        putTextXy(8, y, kWhite, toJohab(utf8Lines[i]));
        if (i % kLinesPerScreen == kLinesPerScreen - 1 || i + 1 == utf8Lines.size()) stack.take();
    }
    return stack.save(outPng);
}

int renderScript(const char* outPng)
{
    startMachine();
    ScreenStack stack;
    for (int turn = 0; turn < kTalkLines / kTalksPerTurn; ++turn) {
        char title[16];
        std::snprintf(title, sizeof title, "turn %d", turn + 1);
        putTextXy(4, 4, kGrey, 0, std::span(reinterpret_cast<const std::uint8_t*>(title), sizeof title));
        for (int slot = 0; slot < kTalksPerTurn; ++slot) {
            const std::int16_t x = slot % 2 == 0 ? 170 : 25;  // the fighter speaks first
            const auto y = static_cast<std::int16_t>(25 + 25 * slot);
            putTextXy(x, y, kWhite, 0, talks[turn * kTalksPerTurn + slot]);
        }
        stack.take();
    }
    return stack.save(outPng);
}

int renderSuiteSheet(const char* outPng)
{
    startMachine();
    ScreenStack stack;
    int line = 0;
    const auto next = [&](auto draw) {
        draw(static_cast<std::int16_t>(2 + kLineHeight * (line % kLinesPerScreen)));
        if (++line % kLinesPerScreen == 0) stack.take();
    };
    for (const auto text : script) next([&](std::int16_t y) { putTextXy(8, y, kWhite, text); });
    for (const auto text : talks) next([&](std::int16_t y) { putTextXy(8, y, kWhite, 0, text); });
    for (const ClosingText& closing : closingTexts)
        next([&](std::int16_t y) { putTextXy(static_cast<std::int16_t>(closing.x - 12), y, kWhite, 0, closing.text); });
    if (line % kLinesPerScreen != 0) stack.take();
    return stack.save(outPng, 3);
}
