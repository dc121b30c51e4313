// Everything the emulated PC holds, in one plain struct with no pointers
// inside and a fixed size, so it can be copied byte for byte (into another
// machine, or into memory shared between processes).
// Interrupt vectors are not here: they hold the program's own code addresses.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <type_traits>

#include "platform/keys.h"
#include "platform/speed.h"

namespace platform {

enum class VideoMode : std::uint8_t { Text = 0x03, Graphics = 0x13 };

// The text screen of mode 03h: 80 columns by 25 rows, each cell a character
// byte and an attribute byte (bit 7 blinking, bits 4-6 the background colour,
// bits 0-3 the foreground colour).
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr std::uint8_t kTextAttribute = 0x07;  // light grey on black, what DOS writes with
using TextPage = std::array<std::uint8_t, kTextColumns * kTextRows * 2>;

// Every cell a space in light grey on black, as the BIOS leaves a cleared screen.
constexpr TextPage blankTextPage()
{
    TextPage page{};
    for (std::size_t i = 0; i < page.size(); i += 2) {
        page[i] = ' ';
        page[i + 1] = kTextAttribute;
    }
    return page;
}

// The attribute controller's 16 palette registers: the DAC entry each of
// the 16 colours of a text attribute (or of a 16-colour pixel) is shown
// through. Mode 03h's: the EGA's colours, which the DAC's first 64 entries
// hold in that mode.
inline constexpr std::array<std::uint8_t, 16> kTextAttributePalette{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                                    0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

struct VgaState {
    VideoMode mode = VideoMode::Text;
    std::array<std::uint8_t, 16> attributePalette = kTextAttributePalette;
    bool refreshOn = true;
    std::array<std::uint8_t, 65536> memory{};   // the window at segment A000h
    TextPage text = blankTextPage();            // page 0 at segment B800h, row after row
    std::uint16_t cursorCell = 0;               // CRTC cursor location: row * 80 + column
    std::array<std::uint8_t, 768> dac{};        // 6-bit red, green, blue per entry
    std::uint8_t writeIndex = 0;                // port 3C8h
    std::uint8_t phase = 0;                     // 0 red, 1 green, 2 blue of port 3C9h
    std::array<std::uint8_t, 3> latch{};        // the entry is written when blue arrives
};

inline constexpr int kFrameWidth = 320;    // the graphics mode's pixels
inline constexpr int kFrameHeight = 200;
inline constexpr int kTextFrameWidth = 720;  // the text mode's: 80x25 characters of 9x16
inline constexpr int kTextFrameHeight = 400;

// A picture as the monitor shows it: 8-bit red, green, blue per pixel, rows
// top to bottom, `width` by `height` of them at the start of `rgb`; black
// where the display was blank. 320x200 when the glass shows the graphics
// mode; 720x400 when text is on it (graphics rows then twice as high, each
// pixel 9/4 as wide, as the 720 dots of a text line span the same glass).
struct DisplayFrame {
    int width = kFrameWidth;
    int height = kFrameHeight;
    std::array<std::uint8_t, kTextFrameWidth * kTextFrameHeight * 3> rgb{};

    std::span<const std::uint8_t> pixels() const
    {
        return {rgb.data(), static_cast<std::size_t>(width * height * 3)};
    }
    friend bool operator==(const DisplayFrame& a, const DisplayFrame& b)
    {
        const std::span<const std::uint8_t> pa = a.pixels(), pb = b.pixels();
        return a.width == b.width && a.height == b.height && std::equal(pa.begin(), pa.end(), pb.begin(), pb.end());
    }
};

// The monitor: the beam takes each row from video memory and the DAC as they
// are when it reaches the row, so the picture on the glass is this frame's
// rows above the beam and the last frame's below it. A row is kept as the
// palette indices it was taken with and the DAC it was seen through; a new
// DAC is kept only when it differs from the last one, and slots are reused
// in turn (every row has been taken again before its slot comes round).
// In text mode a row (two of the 400 scanlines) keeps, in the place of its
// indices, the character row it crosses: its 80 cells, the cursor's column
// (FFh when the cursor is on another row), whether the cursor and the
// blinking characters were lit in that frame, and the attribute palette;
// and, as a graphics row does, the DAC it was seen through.
struct MonitorState {
    static constexpr std::size_t kDacSlots = kFrameHeight + 1;
    std::array<std::uint8_t, kFrameWidth * kFrameHeight> indices{};
    std::array<std::uint8_t, kFrameHeight> rowDac{};     // the slot each row was seen through
    std::array<bool, kFrameHeight> rowBlank{};           // taken while the display was blank
    std::array<bool, kFrameHeight> rowText{};            // taken in text mode
    std::array<std::array<std::uint8_t, 768>, kDacSlots> dacs{};
    std::uint8_t lastDac = 0;          // the slot most recently filled
    std::uint64_t frame = 0;           // the frame the beam is in
    std::uint16_t row = 0;             // the next row the beam takes, 0..199
};

// How the keyboard answers the host's command bytes (a test double's behaviour).
enum class KeyboardReply : std::uint8_t {
    Normal,     // acknowledges and obeys
    Resend,     // answers every command byte with FEh
    Silent,     // never answers
};

// The keyboard itself: scan-code set, key modes, typematic repeat, and the
// bytes it still has to send to the controller.
struct KeyboardState {
    std::uint8_t scanSet = 2;
    std::array<std::uint8_t, kKeyCount> set3Mode{};  // KeyMode bits per key
    std::array<bool, kKeyCount> held{};
    std::uint8_t awaitingArgumentFor = 0;  // a command whose data byte comes next
    std::uint8_t reply = 0;                // KeyboardReply: normal, resend, silent

    std::uint8_t typematicKey = 0xFF;      // the key that repeats, or none
    std::uint64_t typematicAtNs = 0;

    std::array<std::uint8_t, 64> queue{};  // bytes waiting to go out
    std::uint8_t queueHead = 0;
    std::uint8_t queueCount = 0;
    bool sending = false;                  // a byte is on the wire
    std::uint8_t sendingByte = 0;
    std::uint64_t sendDoneNs = 0;

    bool receiving = false;                // a byte from the host is on the wire
    std::uint8_t receivingByte = 0;
    std::uint64_t receiveDoneNs = 0;
};

// The 8042 keyboard controller on ports 60h and 64h.
struct ControllerState {
    std::uint8_t output = 0;
    bool outputFull = false;
    std::uint8_t commandByte = 0x45;       // IRQ1 on, system flag, translation on
    bool breakPrefixSeen = false;          // translation: F0 sets bit 7 of the next code
    std::uint8_t awaitingDataFor = 0;      // a controller command whose data byte comes next
    bool inputFull = false;                // the host's byte is not yet taken
    std::uint64_t inputTakenNs = 0;
};

// The interrupt controller and the CPU's interrupt flag.
struct InterruptState {
    bool enabled = true;                   // IF
    std::uint8_t handlerDepth = 0;         // inside an interrupt handler
    bool irq1InService = false;            // until the handler's end of interrupt
    std::uint8_t mask = 0;                 // port 21h
};

// The BIOS data area's keyboard part and the console's pending second byte.
struct BiosState {
    std::array<std::uint16_t, 16> buffer{};  // scan code << 8 | character
    std::uint8_t head = 0;
    std::uint8_t count = 0;
    bool extendedPrefix = false;           // E0 seen
    bool leftShift = false, rightShift = false, ctrl = false, alt = false;
    bool capsLock = false, numLock = true;
    std::uint16_t altNumber = 0;           // a character code typed on the keypad with Alt held
    bool altNumberTyped = false;
    std::int16_t pendingScan = -1;         // getch's second byte of an extended key
    std::uint8_t cursorColumn = 0;         // the text cursor of page 0 (0040:0050h)
    std::uint8_t cursorRow = 0;
};

// Three reads of the status port in a row, nothing else between, with the
// same answer mean the program is polling it. A polling loop that has read
// on past the display turning both off and on waits for the retrace bit.
struct StatusPollState {
    std::uint64_t lastReadNs = UINT64_MAX;
    std::uint8_t lastValue = 0;
    std::uint8_t repeats = 0;
    std::uint8_t lastChange = 0;        // the bits the last read found changed
    std::uint8_t displayEdgesPassed = 0;  // bit 0: the display turned off, bit 1: on
};

inline constexpr std::uint64_t kNoEvent = UINT64_MAX;  // a device with nothing due

struct ClockState {
    std::uint64_t nowNs = 0;
    double costCarryNs = 0;                // fractions of a nanosecond still owed
    // Nothing happens before this time (a device event, a timed action, a row
    // of the monitor), so charging time short of it only moves the clock.
    std::uint64_t quietUntilNs = 0;
    std::uint64_t bootWallSeconds = 0;     // the wall clock at boot
};

// A block of conventional memory a program holds, as DOS's memory control
// blocks keep it: its size and the program that owns it. The tag names the
// block to the process that allocated it (its host address); it is never
// followed from the state.
struct MemoryBlock {
    std::uint64_t tag = 0;
    std::uint32_t bytes = 0;
    std::uint32_t owner = 0;
};

inline constexpr std::size_t kMemoryBlocks = 128;

// Conventional memory: what is left for farmalloc, the blocks held, and the
// program that allocates now (each program on the machine its own number).
struct MemoryState {
    std::uint32_t freeMemory = 0;
    std::uint32_t program = 0;
    std::uint32_t blockCount = 0;
    std::array<MemoryBlock, kMemoryBlocks> blocks{};
};

// The debug port E9h, the emulators' way for a program to tell its host what
// it does. The text routines send each string they have drawn: its box (x, y
// and width as 16-bit values, low byte first; 16 rows high) and then its bytes
// up to a 0. A string stays shown while its box holds the pixels it had when
// the string was told (the host's captions follow it).
inline constexpr std::size_t kShownTextBytes = 64;
inline constexpr std::size_t kShownTexts = 8;
inline constexpr std::size_t kShownTextHeader = 6;
struct ShownText {
    std::int16_t x = 0, y = 0, width = 0;
    std::uint8_t length = 0;                          // 0: a free slot
    std::array<std::uint8_t, kShownTextBytes> bytes{};  // the string as drawn (Johab)
    std::uint32_t boxHash = 0;                        // of the box's pixels when told
    std::uint32_t serial = 0;                         // the order strings were told in
};
struct DebugPortState {
    std::array<std::uint8_t, kShownTextHeader> header{};
    std::uint8_t headerBytes = 0;
    std::uint8_t length = 0;                          // of the string on its way
    std::array<std::uint8_t, kShownTextBytes> bytes{};
    std::array<ShownText, kShownTexts> shown{};
    std::uint32_t serial = 0;
};

struct MachineState {
    SpeedProfile speed = speedProfile(SpeedName::Dx2_66);  // what the period machine's work costs
    VgaState vga;
    MonitorState monitor;
    KeyboardState keyboard;
    ControllerState controller;
    InterruptState interrupts;
    BiosState bios;
    StatusPollState statusPoll;
    ClockState clock;
    MemoryState memory;
    DebugPortState debugPort;
};

static_assert(std::is_trivially_copyable_v<MachineState>, "the state is copied as bytes");
static_assert(sizeof(MachineState) == 292'584, "a change of the state's layout is a deliberate one");

}  // namespace platform
