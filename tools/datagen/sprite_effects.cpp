#include <cmath>
#include <numbers>
#include <span>

#include "datagen/sprite_art.h"
#include "datagen/sprite_palette.h"

namespace datagen {

namespace {

// A star of spikes round a centre, in four rings of colour from the rim in,
// outlined so that it reads over any background.
struct Burst {
    int size;                     // width and height in pixels
    int spikes;
    double hub;                   // radius between the spikes, as a share of a spike's reach
    double sharpness;             // 1 for broad comic spikes, higher for needles
    double turn;                  // rotation in turns, so that no spike points straight up
    std::span<const double> reach;  // each spike's length as a share of the radius, in turn
    int rim, body, core, heart;
};

Picture burst(const Burst& b)
{
    Picture picture(b.size, b.size);
    const double centre = (b.size - 1) / 2.0;
    const double radius = b.size / 2.0 - 1.0;
    for (int y = 0; y < b.size; ++y) {
        for (int x = 0; x < b.size; ++x) {
            const double dx = x - centre;
            const double dy = y - centre;
            const double angle = std::atan2(dy, dx) / (2 * std::numbers::pi) + b.turn;
            const double around = (angle - std::floor(angle)) * b.spikes;
            const int spike = static_cast<int>(around) % b.spikes;
            const double tip = 1.0 - std::abs(2.0 * (around - std::floor(around)) - 1.0);
            const double reach = radius * b.reach[static_cast<std::size_t>(spike) % b.reach.size()];
            const double edge = reach * (b.hub + (1.0 - b.hub) * std::pow(tip, b.sharpness));
            const double r = std::hypot(dx, dy) / edge;
            if (r <= 1.0)
                picture.set(x, y, r < 0.3 ? b.heart : r < 0.55 ? b.core : r < 0.8 ? b.body : b.rim);
        }
    }
    Picture outlined = picture;
    for (int y = 0; y < b.size; ++y) {
        for (int x = 0; x < b.size; ++x) {
            auto inside = [&](int px, int py) {
                return px >= 0 && px < b.size && py >= 0 && py < b.size && picture.at(px, py) != kClear;
            };
            if (!inside(x, y) && (inside(x - 1, y) || inside(x + 1, y) || inside(x, y - 1) || inside(x, y + 1)))
                outlined.set(x, y, ink::kOutline);
        }
    }
    return outlined;
}

// The effect's box: the burst in its bottom-right corner, next to the
// captive, with room above and to the left for what flies off it.
Picture effect(const Picture& star, int width, int height, const Picture& extra, int x, int y)
{
    Picture picture(width, height);
    stamp(picture, star, width - star.width, height - star.height);
    stamp(picture, extra, x, y);
    return picture;
}

constexpr double kTwinkle[] = {1.0, 0.45};
constexpr double kRagged[] = {1.0, 0.78, 0.92, 0.7, 1.0, 0.84, 0.74, 0.96, 0.8, 0.9, 0.72};

// The knight's cut: a white star crossed by the stroke of the blade.
Picture cutEffect()
{
    using namespace ink;
    const Picture star = burst({30, 8, 0.28, 2.2, 0.06, kRagged, kIce, kIceLight, kWhite, kWhite});
    const Picture stroke = drawing({
        "...................#W",
        "..................#WI",
        ".................#WI#",
        "................#WI#",
        "...............#WI#",
        "..............#WI#",
        ".............#WI#",
        "............#WI#",
        "...........#WI#",
        "..........#WI#",
        ".........#WI#",
        "........#WI#",
        ".......#WI#",
        "......#WI#",
        ".....#WI#",
        "....#WI#",
        "...#WI#",
        "..#WI#",
        ".#WI#",
        "#WI#",
        "WI#",
    });
    return effect(star, 36, 36, stroke, 10, 8);
}

// The wizard's spell: a four-pointed flare among small sparkles.
Picture spellEffect()
{
    using namespace ink;
    const Picture star = burst({34, 8, 0.2, 1.5, 0.0625, kTwinkle, kViolet, kVioletMid, kVioletLight, kWhite});
    const Picture sparkles = drawing({
        "...T.............",
        "..T~T............",
        "...T......M......",
        ".........MWM.....",
        "..........M......",
        "",
        "",
        "M..............T.",
        "...............~.",
        "..............T~T",
        "...............~.",
        "...............T.",
    });
    return effect(star, 38, 38, sparkles, 0, 0);
}

// The brawler's blow: the ragged star of a comic-strip "pow".
Picture powEffect()
{
    using namespace ink;
    return burst({36, 11, 0.55, 1.0, 0.03, kRagged, kRed, kFire, kFireLight, kCream});
}

// The archer's shot: a green flash with the arrow still quivering in it.
Picture arrowEffect()
{
    using namespace ink;
    const Picture star = burst({28, 7, 0.3, 1.6, 0.1, kRagged, kGreen, kGreenLight, kGoldLight, kWhite});
    const Picture arrow = drawing({
        "...........#e#",
        "..........#eE#",
        "........##NEe#",
        ".......#N###",
        "......#N#",
        ".....#N#",
        "....#N#",
        "...#N#",
        "..#N#",
        ".#I#",
        "#I#",
        "##",
    });
    return effect(star, 34, 34, arrow, 12, 4);
}

}  // namespace

std::array<Picture, 4> hitEffects()
{
    return {cutEffect(), spellEffect(), powEffect(), arrowEffect()};
}

}  // namespace datagen
