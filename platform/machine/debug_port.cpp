#include "platform/machine/debug_port.h"

#include <algorithm>

#include "platform/shown_texts.h"

namespace platform {

namespace {

inline constexpr int kBoxRows = 16;

// FNV-1a over the box's pixels, clipped to the screen.
std::uint32_t boxHash(const VgaState& vga, const ShownText& text)
{
    std::uint32_t hash = 2166136261u;
    const int x0 = std::clamp<int>(text.x, 0, kFrameWidth), x1 = std::clamp(text.x + text.width, 0, kFrameWidth);
    const int y0 = std::clamp<int>(text.y, 0, kFrameHeight), y1 = std::clamp(text.y + kBoxRows, 0, kFrameHeight);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            hash ^= vga.memory[static_cast<std::size_t>(y * kFrameWidth + x)];
            hash *= 16777619u;
        }
    return hash;
}

bool stillShown(const MachineState& m, const ShownText& text)
{
    return text.length > 0 && m.vga.mode == VideoMode::Graphics && boxHash(m.vga, text) == text.boxHash;
}

bool overlaps(const ShownText& a, const ShownText& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + kBoxRows && b.y < a.y + kBoxRows;
}

std::int16_t header16(const DebugPortState& port, std::size_t at)
{
    return static_cast<std::int16_t>(port.header[at] | port.header[at + 1] << 8);
}

// The string is complete: it takes the place of what it covers or no longer
// shows, else of the oldest.
void tell(MachineState& m)
{
    DebugPortState& port = m.debugPort;
    ShownText text;
    text.x = header16(port, 0);
    text.y = header16(port, 2);
    text.width = header16(port, 4);
    text.length = port.length;
    std::copy_n(port.bytes.begin(), port.length, text.bytes.begin());
    text.boxHash = boxHash(m.vga, text);
    text.serial = ++port.serial;
    for (ShownText& old : port.shown)
        if (old.length > 0 && (overlaps(old, text) || !stillShown(m, old))) old = {};
    auto slot = std::find_if(port.shown.begin(), port.shown.end(), [](const ShownText& s) { return s.length == 0; });
    if (slot == port.shown.end())
        slot = std::min_element(port.shown.begin(), port.shown.end(),
                                [](const ShownText& a, const ShownText& b) { return a.serial < b.serial; });
    *slot = text;
}

}  // namespace

void debugPortWrite(MachineState& m, std::uint8_t value)
{
    DebugPortState& port = m.debugPort;
    if (port.headerBytes < kShownTextHeader) {
        port.header[port.headerBytes++] = value;
        return;
    }
    if (value != 0) {
        if (port.length < kShownTextBytes) port.bytes[port.length++] = value;
        return;
    }
    if (port.length > 0) tell(m);
    port.headerBytes = 0;
    port.length = 0;
}

std::vector<ShownText> textsOnScreen(const MachineState& m)
{
    std::vector<ShownText> texts;
    for (const ShownText& text : m.debugPort.shown)
        if (stillShown(m, text)) texts.push_back(text);
    std::sort(texts.begin(), texts.end(), [](const ShownText& a, const ShownText& b) { return a.serial < b.serial; });
    return texts;
}

}  // namespace platform
