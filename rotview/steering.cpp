#include "rotview/steering.h"

#include "demobase/keyboard.h"
#include "demobase/tiles.h"
#include "rotview/heading.h"
#include "rotview/tables.h"

namespace {

constexpr std::int16_t kTopSpeed = 32;

void glide()
{
    scrollx(ddx);
    scrolly(ddy);
}

}  // namespace

void steer()
{
    if (_KS[kKeyPad6]) {
        angle = static_cast<std::int16_t>(angle == 0 ? kAngleSteps - 1 : angle - 1);
        setDisplacement();
    }
    if (_KS[kKeyPad4]) {
        angle = static_cast<std::int16_t>(angle == kAngleSteps - 1 ? 0 : angle + 1);
        setDisplacement();
    }
    if (_KS[kKeyPad5]) {
        if (dd < kTopSpeed) {
            dd = static_cast<std::int16_t>(dd + 2);
            setDisplacement();
        }
        glide();
    } else if (dd != 0) {
        dd = static_cast<std::int16_t>(dd < 4 ? dd - 1 : dd - 4);
        setDisplacement();
        glide();
    }
}
