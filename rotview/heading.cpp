#include "rotview/heading.h"

#include "rotview/tables.h"

std::int16_t angle = 0;
std::int16_t dd = 0;
std::int16_t ddx = 0, ddy = 0;

void setDisplacement()
{
    ddx = static_cast<std::int16_t>(-(sin_table[angle] * dd) >> 8);
    ddy = static_cast<std::int16_t>(-(cos_table[angle] * dd) >> 8);
}
