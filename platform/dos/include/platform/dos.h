// The PC as the demo programs see it: I/O ports, the CPU's interrupt flag,
// interrupt vectors, BIOS services, DOS memory, files and console, and the
// clock. This is the whole surface between the programs and the platform;
// nothing in demobase/, rotview/ or programs/ reaches further.
//
// Every call here is a "safe point": pending hardware interrupts (IRQ1 from
// the keyboard controller) are delivered at them while interrupts are enabled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>

namespace dos {

// ---- I/O ports -------------------------------------------------------------
std::uint8_t inportb(std::uint16_t port);
void outportb(std::uint16_t port, std::uint8_t value);

// ---- CPU interrupt flag (CLI / STI) ----------------------------------------
void disable();
void enable();

// Wait for the next interrupt or machine event (HLT). A loop that waits on
// something an interrupt handler writes calls this on every pass.
void idle();

// ---- Interrupt vectors (INT 21h AH=35h / AH=25h) ---------------------------
using InterruptHandler = void (*)();
InterruptHandler getvect(int intno);
void setvect(int intno, InterruptHandler handler);

// ---- BIOS services ----------------------------------------------------------
// Register block for INT 10h and INT 15h; ah/al are the high/low byte of ax.
struct REGS {
    std::uint16_t ax = 0;
    std::uint16_t bx = 0;
    std::uint16_t cx = 0;
    std::uint16_t dx = 0;
    bool carry = false;
    bool zero = false;
};
// INT 10h: AH=00h set mode (AL=13h graphics, 03h text); AH=0Fh get the mode
// (AL); AH=12h BL=36h refresh.
// INT 16h: AH=10h wait for a key and take it (AX: scan code and character,
// as the keyboard interrupt stored it); AH=11h look at the next (ZF set when
// none waits); AH=00h and 01h the same in the 84-key keyboard's forms, which
// pass over the keys it lacks.
// INT 15h: AH=86h wait CX:DX microseconds.
void int86(int intno, const REGS& in, REGS& out);
// The video mode through INT 10h: AH=00h sets it, AH=0Fh reads it (AL).
inline constexpr std::uint8_t kTextMode = 0x03;      // 80x25 colour text
inline constexpr std::uint8_t kGraphicsMode = 0x13;  // 320x200, 256 colours
void biosSetVideoMode(std::uint8_t mode);
std::uint8_t biosVideoMode();

// ---- Video memory at segment A000h -----------------------------------------
inline constexpr std::size_t kVideoMemorySize = 65536;
std::span<std::uint8_t, kVideoMemorySize> videoMemory();

// ---- Conventional memory (farmalloc / farfree) -----------------------------
// A block comes zeroed; an empty span means the allocation failed (or asked
// for no bytes).
std::span<std::uint8_t> farmalloc(std::uint32_t bytes);
void farfree(std::span<std::uint8_t> block);

// ---- Block moves and fills --------------------------------------------------
// These charge the machine's time for the bytes moved: at the video card's
// bus speed where video memory is one side, at main memory's otherwise
// (the speed profile gives both). farmemcpy moves as many bytes as the
// shorter span holds; the two may overlap.
void farmemcpy(std::span<std::uint8_t> dst, std::span<const std::uint8_t> src);
void farmemset(std::span<std::uint8_t> dst, std::uint8_t value);

// farmemcpyRows' part in the platform: of the next `rows` row moves of
// `rowBytes` bytes between the rectangles dst and src, as many as end before
// anything falls due, their time charged now, to the nanosecond what
// farmemcpy would charge each of them.
std::size_t chargeQuietRowMoves(std::span<const std::uint8_t> dst, std::span<const std::uint8_t> src,
                                std::size_t rowBytes, std::size_t rows);

// Rows of at least this many bytes are copied in the CPU's widest registers
// (or by the C library's memcpy), which moves them faster than the
// compiler's inline copy of a fixed size.
inline constexpr std::size_t kLibraryCopyRowBytes = 128;
// Rows r = 0..rows-1 from src[r * srcPitch] to dst[r * dstPitch], nothing charged.
void copyRows(std::span<std::uint8_t> dst, std::size_t dstPitch, std::span<const std::uint8_t> src,
              std::size_t srcPitch, std::size_t rowBytes, std::size_t rows);

// A rectangle's rows copied the faster way for their size, nothing charged.
template <std::size_t RowBytes>
void copyRowsOf(std::span<std::uint8_t> dst, std::size_t dstPitch, std::span<const std::uint8_t> src,
                std::size_t srcPitch, std::size_t rows)
{
    if constexpr (RowBytes >= kLibraryCopyRowBytes) {
        copyRows(dst, dstPitch, src, srcPitch, RowBytes, rows);
    } else {
        for (std::size_t r = 0; r < rows; ++r)
            std::memcpy(dst.subspan(r * dstPitch, RowBytes).data(), src.subspan(r * srcPitch, RowBytes).data(),
                        RowBytes);
    }
}

// Row moves announced ahead: while a RowMovesAhead lives, the farmemcpyRows
// calls of its row size (a grid of tiles into the screen) are charged with
// the first of them, all at once as far as nothing falls due: to the
// nanosecond the machine time of charging them call after call, and a row
// that reaches something due is charged on its own, as it would have been.
// `rows` are the rows of the calls to come, and no more, all between the same
// two blocks (main memory or video memory, as the first); until the last of
// them nothing else may touch the machine. A grid of tiles so drawn makes one
// charge where it made one a tile.
class RowMovesAhead {
public:
    RowMovesAhead(std::size_t rowBytes, std::size_t rows) : outer_(live_), rowBytes_(rowBytes), announced_(rows)
    {
        live_ = this;
    }
    ~RowMovesAhead() { live_ = outer_; }
    RowMovesAhead(const RowMovesAhead&) = delete;
    RowMovesAhead& operator=(const RowMovesAhead&) = delete;

    // The batch a move of rows of `rowBytes` belongs to, if any.
    static RowMovesAhead* covering(std::size_t rowBytes)
    {
        RowMovesAhead* const batch = live_;
        return batch != nullptr && batch->rowBytes_ == rowBytes && batch->announced_ != 0 ? batch : nullptr;
    }

    // Whether all `rows` of a move of rows of `rowBytes` were charged ahead;
    // they are then taken.
    static bool takeAllCharged(std::size_t rowBytes, std::size_t rows)
    {
        RowMovesAhead* const batch = live_;
        if (batch == nullptr || batch->charged_ < rows || batch->rowBytes_ != rowBytes) return false;
        batch->charged_ -= rows;
        batch->announced_ -= rows;
        return true;
    }

    // Of the next `rows` row moves from src into dst, as many as end before
    // anything falls due, charged already or now.
    std::size_t takeQuiet(std::span<const std::uint8_t> dst, std::span<const std::uint8_t> src, std::size_t rows)
    {
        if (rows > announced_) return chargeQuietRowMoves(dst, src, rowBytes_, rows);
        if (charged_ == 0) charged_ = chargeQuietRowMoves(dst, src, rowBytes_, announced_);
        const std::size_t quiet = rows < charged_ ? rows : charged_;
        charged_ -= quiet;
        announced_ -= quiet;
        return quiet;
    }
    // A row moved and charged on its own.
    void tookOne()
    {
        if (announced_ > 0) --announced_;
    }

private:
    static inline RowMovesAhead* live_ = nullptr;
    RowMovesAhead* outer_;
    std::size_t rowBytes_;
    std::size_t announced_;    // rows still to come
    std::size_t charged_ = 0;  // of them, charged already
};

// A rectangle moved row by row as a loop of farmemcpy calls moves it, and in
// the same machine time: row r from src[r * srcPitch] to dst[r * dstPitch],
// dst and src in separate blocks (a tile and the screen, the screen and video
// memory). The rows that end before anything falls due are moved and charged
// together, a row that reaches something due (the beam's next row, a key's
// byte) on its own, so whatever happens then sees the rows moved so far.
template <std::size_t RowBytes>
void farmemcpyRows(std::span<std::uint8_t> dst, std::size_t dstPitch, std::span<const std::uint8_t> src,
                   std::size_t srcPitch, std::size_t rows)
{
    if (rows == 0) return;
    dst = dst.first((rows - 1) * dstPitch + RowBytes);
    src = src.first((rows - 1) * srcPitch + RowBytes);
    if (RowMovesAhead::takeAllCharged(RowBytes, rows)) {
        copyRowsOf<RowBytes>(dst, dstPitch, src, srcPitch, rows);
        return;
    }
    RowMovesAhead* const batch = RowMovesAhead::covering(RowBytes);
    for (std::size_t r = 0; r < rows;) {
        const std::size_t quiet =
            batch ? batch->takeQuiet(dst, src, rows - r) : chargeQuietRowMoves(dst, src, RowBytes, rows - r);
        copyRowsOf<RowBytes>(dst.subspan(r * dstPitch), dstPitch, src.subspan(r * srcPitch), srcPitch, quiet);
        r += quiet;
        if (r == rows) break;
        farmemcpy(dst.subspan(r * dstPitch, RowBytes), src.subspan(r * srcPitch, RowBytes));
        if (batch) batch->tookOne();
        ++r;
    }
}

// The machine's time for work done natively, in cycles of its speed
// profile, and for single bytes stored straight into video memory by a
// pixel loop.
void spendCycles(std::uint32_t cycles);
void spendVideoWrites(std::uint32_t bytes);

// ---- Files ------------------------------------------------------------------
// Why a file could not be opened.
enum class OpenFailure : std::uint8_t {
    None,
    Missing,     // no such file
    NotAFile,    // a directory, a device or a pipe: never opened for reading
    Unreadable,  // there, but the system refused it
};

// A DOS file handle opened from the current directory; closed when it goes.
// Only regular files open: a directory, a device or a pipe is refused
// without a read that could block.
class DosFile {
public:
    DosFile(const char* name, const char* mode);
    explicit operator bool() const { return file_ != nullptr; }
    OpenFailure failure() const { return failure_; }

    int getc();                                   // next byte, or EOF (-1)
    std::size_t read(std::span<std::uint8_t> dst);  // bytes actually read
    bool seek(long offset);                       // from the start of the file

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    OpenFailure failure_ = OpenFailure::None;
};

// The run-time library's word read: 16 bits, little-endian, signed; EOF (-1)
// at the end of the file.
int getw(DosFile& file);

// ---- Directory search (INT 21h AH=4Eh / AH=4Fh) ------------------------------
// Names in the current directory matching `pathname` the DOS way: without
// regard to case, with * and ? as wildcards; in name order.
struct ffblk {
    std::string ff_name;
    std::uint32_t ff_fsize = 0;
    std::string pattern;   // what findnext goes on matching
};
int findfirst(const char* pathname, ffblk& blk);  // 0 when a name matched, -1 when none
int findnext(ffblk& blk);

// ---- Console (through the BIOS keyboard buffer) ----------------------------
int kbhit();  // non-zero when a keystroke is waiting
int getch();  // the keystroke's character code; 0 then the scan code for an extended key
              // (the cursor block's E0h too)

// ---- The run-time library's random numbers -----------------------------------
// rand() gives 0..kRandMax whatever the host's RAND_MAX; srand(seed) restarts
// the sequence (a program that never seeds it gets the sequence of seed 1).
// Both are plain computation in the program, not safe points.
inline constexpr int kRandMax = 32767;
int rand();
void srand(unsigned seed);

// ---- Time -------------------------------------------------------------------
inline constexpr double kClocksPerSecond = 18.2;
long clock();                  // BIOS ticks since the program started
long time();                   // seconds since 1970 (the machine's wall clock)

}  // namespace dos

// ---- The program's start ------------------------------------------------------
// The platform's start-up code (what c0.obj was to a DOS program) owns the
// process's entry point: it reads the command line and the settings, boots
// the machine, and then calls the program's main, which is this function: a
// program's files (built with DEMO_PROGRAM, as the start-up code's library
// has every program that links it built) name their main so, as SDL_main does.
int dosMain();
#ifdef DEMO_PROGRAM
#define main dosMain
#endif
