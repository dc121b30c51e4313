#include "demobase/video.h"

#include <algorithm>

#include "demobase/vga_ports.h"
#include "platform/dos.h"

std::span<std::uint8_t> screen;
std::int16_t _tx = 0, _ty = 0, _bx = 319, _by = 199;

namespace {

// Video memory is addressed through segment A000h with a 16-bit offset, so an
// offset past the window's end wraps to its start, as on a PC:
// no pixel lands outside the 65536 bytes, whatever the position.
std::size_t segmentOffset(int offset) { return static_cast<std::uint16_t>(offset); }

}  // namespace

void set320x200x256() { dos::biosSetVideoMode(dos::kGraphicsMode); }

void keepOrSet320x200x256()
{
    if (dos::biosVideoMode() != dos::kGraphicsMode) set320x200x256();
}

void setTextMode() { dos::biosSetVideoMode(dos::kTextMode); }

void setMonitor(std::int8_t state)
{
    dos::REGS regs;
    regs.ax = static_cast<std::uint16_t>(0x1200 | static_cast<std::uint8_t>(state));
    regs.bx = 0x36;
    dos::int86(0x10, regs, regs);
}

void delayProcess(std::uint16_t milli_sec)
{
    const std::uint32_t us = std::uint32_t{milli_sec} * 1000u;
    dos::REGS regs;
    regs.ax = 0x8600;
    regs.cx = static_cast<std::uint16_t>(us >> 16);
    regs.dx = static_cast<std::uint16_t>(us & 0xFFFF);
    dos::int86(0x15, regs, regs);
}

void vsyncStart()
{
    // A retrace is when both bits are set: the display is off all through it.
    constexpr std::uint8_t kBlankRetrace = kRetrace | kDisplayOff;
    while ((dos::inportb(kInputStatus) & kBlankRetrace) == kBlankRetrace) {
    }
    while ((dos::inportb(kInputStatus) & kBlankRetrace) != kBlankRetrace) {
    }
}

void pset(std::int16_t x, std::int16_t y, std::uint8_t c)
{
    if (x < _tx || x > _bx || y < _ty || y > _by) return;
    dos::videoMemory()[segmentOffset(320 * y + x)] = c;
    dos::spendVideoWrites(1);
}

void bar(std::int16_t x1, std::int16_t y1, std::int16_t sx, std::int16_t sy, std::uint8_t color)
{
    if (sx <= 0) return;
    const auto vga = dos::videoMemory();
    const auto width = static_cast<std::size_t>(sx);
    for (std::int16_t r = 0; r < sy; ++r) {
        // A row that runs past the segment's last byte goes on at its first.
        const std::size_t row = segmentOffset(320 * (y1 + r) + x1);
        const std::size_t before = std::min(width, dos::kVideoMemorySize - row);
        dos::farmemset(vga.subspan(row, before), color);
        if (before < width) dos::farmemset(vga.first(width - before), color);
    }
}

void moveScreen()
{
    constexpr std::size_t kPitch = kScreenWidth;
    constexpr std::size_t kWindowTopLeft = 20 * kPitch + 20;
    dos::farmemcpyRows<280>(dos::videoMemory().subspan(kWindowTopLeft), kPitch, screen.subspan(kWindowTopLeft), kPitch,
                            160);
}

void moveScreen(std::span<const std::uint8_t> src, std::span<std::uint8_t> dst)
{
    dos::farmemcpy(dst.first(44800), src.first(44800));
}
