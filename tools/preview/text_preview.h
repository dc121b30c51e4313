// Text previews: lines drawn through the real text routines with the fonts
// in the current directory, on a headless machine, saved as a PNG.
#pragma once

#include <span>
#include <string>

// UTF-8 lines, one per 20 pixels, as intro draws its dialogue; ten lines to a
// 320x200 screen, the screens stacked downwards. 0 on success.
int renderTextLines(const char* outPng, std::span<const std::string> utf8Lines);

// brawl's 48 lines, one 320x200 screen per turn: the fighter's lines at
// x 170, the captive's at x 25, drawn with brawl's form of the text routine.
int renderScript(const char* outPng);

// Every line of the suite, each through its program's form of the text
// routine: intro's 33, brawl's 48 and its 6 closing texts, ten lines to a
// screen, the screens stacked downwards, the whole at 3x for reading.
int renderSuiteSheet(const char* outPng);
