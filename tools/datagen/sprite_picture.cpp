#include "datagen/sprite_picture.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "datagen/sprite_palette.h"

namespace datagen {

namespace {

// One character per ink: ramps in lower case for the darker shades.
int inkOf(char c)
{
    using namespace ink;
    switch (c) {
    case '.': return kClear;
    case '#': return kOutline;
    case 'K': return kBlack;
    case 's': return kSkinShade;
    case 'S': return kSkin;
    case 'l': return kSkinLight;
    case 'h': return kHairDark;
    case 'H': return kHair;
    case 'j': return kHairLight;
    case 'y': return kGoldDark;
    case 'Y': return kGold;
    case 'z': return kGoldLight;
    case 'b': return kBlueDark;
    case 'B': return kBlue;
    case 'c': return kBlueMid;
    case 'C': return kBlueLight;
    case 'r': return kRedDark;
    case 'R': return kRed;
    case 'e': return kRedMid;
    case 'E': return kRedLight;
    case 'g': return kGreenDark;
    case 'G': return kGreen;
    case 'f': return kGreenMid;
    case 'F': return kGreenLight;
    case 'u': return kVioletDark;
    case 'U': return kViolet;
    case 'm': return kVioletMid;
    case 'M': return kVioletLight;
    case 'x': return kSteelDark;
    case 'X': return kSteel;
    case 'i': return kSteelMid;
    case 'I': return kSteelLight;
    case 'W': return kWhite;
    case 'n': return kLeatherDark;
    case 'N': return kLeather;
    case 'o': return kLeatherMid;
    case 'O': return kLeatherLight;
    case 'a': return kFireDark;
    case 'A': return kFire;
    case '*': return kFireLight;
    case 't': return kIceDark;
    case 'T': return kIce;
    case '~': return kIceLight;
    case 'p': return kCream;
    case 'P': return kBlush;
    case 'd': return kBronzeShade;
    case 'D': return kBronze;
    case '1': return kOliveDark;
    case '2': return kOlive;
    case '3': return kOliveLight;
    default:
        throw std::invalid_argument(std::string("sprite drawing uses an unknown character '") + c + "'");
    }
}

}  // namespace

Picture drawing(std::initializer_list<std::string_view> rows)
{
    std::size_t width = 0;
    for (std::string_view row : rows)
        width = std::max(width, row.size());
    Picture picture(static_cast<int>(width), static_cast<int>(rows.size()));
    int y = 0;
    for (std::string_view row : rows) {
        for (std::size_t x = 0; x < row.size(); ++x)
            picture.set(static_cast<int>(x), y, inkOf(row[x]));
        ++y;
    }
    return picture;
}

Picture symmetricDrawing(std::initializer_list<std::string_view> leftHalf)
{
    const Picture half = drawing(leftHalf);
    Picture whole(2 * half.width, half.height);
    stamp(whole, half, 0, 0);
    stamp(whole, mirrored(half), half.width, 0);
    return whole;
}

void stamp(Picture& base, const Picture& part, int x, int y)
{
    for (int py = 0; py < part.height; ++py) {
        for (int px = 0; px < part.width; ++px) {
            const int ink = part.at(px, py);
            const int bx = x + px;
            const int by = y + py;
            if (ink != kClear && bx >= 0 && bx < base.width && by >= 0 && by < base.height)
                base.set(bx, by, ink);
        }
    }
}

Picture mirrored(const Picture& picture)
{
    Picture out(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            out.set(picture.width - 1 - x, y, picture.at(x, y));
    return out;
}

Picture pose(const Picture& body, std::initializer_list<Placed> parts)
{
    int left = 0;
    int top = 0;
    for (const Placed& placed : parts) {
        if (placed.x + placed.part.width > body.width || placed.y + placed.part.height > body.height)
            throw std::invalid_argument(
                "a " + std::to_string(placed.part.width) + "x" + std::to_string(placed.part.height) +
                " part at (" + std::to_string(placed.x) + ", " + std::to_string(placed.y) +
                ") reaches past the anchor corner of a " + std::to_string(body.width) + "x" +
                std::to_string(body.height) + " figure");
        left = std::min(left, placed.x);
        top = std::min(top, placed.y);
    }
    Picture canvas(body.width - left, body.height - top);
    stamp(canvas, body, -left, -top);
    for (const Placed& placed : parts)
        stamp(canvas, placed.part, placed.x - left, placed.y - top);

    int usedLeft = canvas.width;
    int usedTop = canvas.height;
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            if (canvas.at(x, y) != kClear) {
                usedLeft = std::min(usedLeft, x);
                usedTop = std::min(usedTop, y);
            }
        }
    }
    Picture out(canvas.width - usedLeft, canvas.height - usedTop);
    stamp(out, canvas, -usedLeft, -usedTop);
    return out;
}

}  // namespace datagen
