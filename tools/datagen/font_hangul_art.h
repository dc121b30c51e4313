// The Hangul jamo as labelled text blocks (see font_art.h), one text per
// shape class; font_hangul.cpp places them into the glyph sets.
#pragma once

#include <string_view>

namespace datagen::jamo_art {

// The 19 initial consonants in Johab order, in four sizes.
extern const std::string_view kInitialsTall;
extern const std::string_view kInitialsWide;
extern const std::string_view kInitialsSmall;
extern const std::string_view kConsonantsFlat;
// The 11 two-consonant finals, ㄳ ㄵ ㄶ ㄺ ㄻ ㄼ ㄽ ㄾ ㄿ ㅀ ㅄ.
extern const std::string_view kCompoundFinals;
// The 21 vowels in Johab order, without and with a final.
extern const std::string_view kVowelsOpen;
extern const std::string_view kVowelsClosed;

}  // namespace datagen::jamo_art
