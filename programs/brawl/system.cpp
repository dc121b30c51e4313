#include <cstdio>
#include <cstdlib>

#include "brawl.h"
#include "demobase/data_files.h"
#include "demobase/johab.h"
#include "demobase/keyboard.h"
#include "demobase/palette.h"
#include "demobase/pcx.h"
#include "demobase/text.h"
#include "demobase/video.h"
#include "platform/dos.h"

std::array<SPRTYPE, kSpriteCount> sprdata{};
std::span<std::uint8_t> buffer;
std::span<std::uint8_t> _vga;

namespace {

constexpr const char* kPicture = "battle.pcx";

constexpr std::int16_t kLabelX = 270;
constexpr std::int16_t kFirstLabelY = 144;
constexpr std::int16_t kLabelSpacing = 12;
constexpr std::uint8_t kLabelBox = 15;
constexpr auto kLabel = johab::text<"500/500">;
}  // namespace

void dimLabels()
{
    for (std::uint8_t j = kFirstLabelColour; j <= kLastLabelColour; ++j) setRGB(j, kDimGrey, kDimGrey, kDimGrey);
}

void initialize()
{
    // The driver first, so that no key pressed from here on reaches the BIOS.
    setNewKBDInt();
    // Everything that can fail is settled while the display is as it was; a
    // failure takes the driver out again.
    requireFonts("brawl");
    if (hangul.empty() || english.empty()) {
        std::fprintf(stderr, "brawl: not enough memory for the fonts\n");
        failStartup();
    }
    requireSprites(sprdata, 0);
    requirePicture(kPicture);
    buffer = requireMemory("brawl", kFieldBytes, "battle field");
    screen = requireMemory("brawl", kFieldBytes, "frame buffer");

    // Started from text mode, there is no picture to take over: set the mode.
    keepOrSet320x200x256();
    _vga = dos::videoMemory();
    if (pcx(kPicture) != 0) {
        std::fprintf(stderr, "%s: cannot be read\n", kPicture);
        failStartup();
    }
    for (std::uint8_t fighter = 1; fighter <= kFighters; ++fighter)
        putTextXy(kLabelX, static_cast<std::int16_t>(kFirstLabelY + kLabelSpacing * (fighter - 1)), fighter,
                  kLabelBox, kLabel);
    moveScreen(_vga, buffer);
    moveScreen(buffer, screen);
    _tx = 0, _ty = 0, _bx = kScreenWidth - 1, _by = kFieldBottom;
    dimLabels();
}

void closeSystem()
{
    releaseSprites(sprdata);
    dos::farfree(screen);
    screen = {};
    dos::farfree(buffer);
    buffer = {};
    restoreKBDInt();
    setTextMode();
}
