#include "demobase/debug_port.h"

#include "platform/dos.h"

namespace {

void send16(std::int16_t value)
{
    const auto bits = static_cast<std::uint16_t>(value);
    dos::outportb(kDebugPort, static_cast<std::uint8_t>(bits & 0xFF));
    dos::outportb(kDebugPort, static_cast<std::uint8_t>(bits >> 8));
}

}  // namespace

void tellDrawnText(std::int16_t x, std::int16_t y, std::int16_t width, std::span<const std::uint8_t> st)
{
    send16(x);
    send16(y);
    send16(width);
    for (const std::uint8_t b : st) {
        if (b == 0) break;
        dos::outportb(kDebugPort, b);
    }
    dos::outportb(kDebugPort, 0);
}
