#include "rotview/tables.h"

#include <cmath>

std::array<std::int16_t, kAngleSteps> sin_table{};
std::array<std::int16_t, kAngleSteps> cos_table{};

void makeTable()
{
    for (int i = 0; i < kAngleSteps; ++i) {
        const double a = (i / 64.0) * 3.1415926;
        sin_table[i] = static_cast<std::int16_t>(256.0 * std::sin(a) + 0.5);
        cos_table[i] = static_cast<std::int16_t>(256.0 * std::cos(a) + 0.5);
    }
}
