// Both forms of the PCX loader on any file: pcxshow's into a buffer of its
// own, brawl's straight into video memory. Nothing is written outside the
// 64000-byte picture (the buffer's guards; the machine state beside video
// memory, the DAC apart, which the loader sets), and every palette entry
// the loader keeps or sends is a 6-bit intensity.
#include <algorithm>

#include "demobase/palette.h"
#include "demobase/pcx.h"
#include "fuzz_support.h"
#include "platform/dos.h"

namespace {

// The loader sets the DAC (its entries, index and latch): put it in one
// known state before and after, so the comparison sees the rest.
void clearDac()
{
    auto& vga = platform::state().vga;
    vga.dac.fill(0);
    vga.latch.fill(0);
    vga.writeIndex = 0;
    vga.phase = 0;
}

}  // namespace

void fuzz::writeSeeds(const std::filesystem::path& data, const std::filesystem::path& out)
{
    copySeeds(data, out, "", ".pcx");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::freshMachine();
    fuzz::writeFile("f.pcx", std::span(data, size));

    fuzz::GuardedBuffer picture(64000);
    fuzz::require(pcx("f.pcx", picture.inside()) == 0, "pcx(fname, screen) did not open the file");
    fuzz::require(picture.guardsIntact(), "pcx(fname, screen) wrote outside its buffer");
    fuzz::require(fuzz::sixBit(_palette), "pcx(fname, screen) kept a palette entry above 63");
    fuzz::require(fuzz::sixBit(platform::dac()), "pcx(fname, screen) sent a palette entry above 63");

    const auto vga = dos::videoMemory();
    std::fill(vga.begin() + 64000, vga.end(), std::uint8_t{0x5A});
    clearDac();
    const fuzz::MachineOutsideVideo machine;
    std::fill(vga.begin(), vga.begin() + 64000, std::uint8_t{0});
    fuzz::require(pcx("f.pcx") == 0, "pcx(fname) did not open the file");
    fuzz::require(std::all_of(vga.begin() + 64000, vga.end(), [](std::uint8_t b) { return b == 0x5A; }),
                  "pcx(fname) wrote past the picture's 64000 bytes");
    fuzz::require(fuzz::sixBit(_palette), "pcx(fname) kept a palette entry above 63");
    fuzz::require(fuzz::sixBit(platform::dac()), "pcx(fname) sent a palette entry above 63");
    clearDac();
    fuzz::require(machine.unchanged(), "pcx(fname) changed the machine beside video memory");
    return 0;
}
