#include "datagen/font_hangul.h"

#include "datagen/art_sources.h"
#include "datagen/font_art.h"
#include "demobase/text.h"

namespace datagen {

std::vector<std::uint8_t> hangulFontImage()
{
    // Glyph 0 of every set stays blank: the composer draws it for a fill code.
    const FontLayout layout{
        16,
        16,
        static_cast<int>(kHangulFontBytes),
        {
            {"initial", kInitialSets, 0, 1, codePoints("ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ")},
            {"vowel", kVowelSets, kVowelGroupStart, 1, codePoints("ㅏㅐㅑㅒㅓㅔㅕㅖㅗㅘㅙㅚㅛㅜㅝㅞㅟㅠㅡㅢㅣ")},
            {"final", 1, kFinalGroupStart, 1, codePoints("ㄱㄲㄳㄴㄵㄶㄷㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅄㅅㅆㅇㅈㅊㅋㅌㅍㅎ")},
        },
    };
    return drawFont(artDirectory() / "fonts" / "hangul.txt", layout);
}

}  // namespace datagen
