// The sprite sheet preview: every sprite file in the current directory.
#pragma once

int renderSpriteSheet(const char* outPng);
