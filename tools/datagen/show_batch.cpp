// "KAVDEMO.BAT": the suite as one show, for the kavdemo runner. The order
// shows the display handed on: pcxshow sets the graphics mode and leaves it
// with its picture; intro and fieldwalk draw into the mode they find and
// leave it; fieldwalk's exit chooses the way to brawl, which ends the show
// in text mode with its timing line. Written with CR LF, as a DOS editor did.
#include <array>
#include <stdexcept>
#include <string_view>

#include "datagen/file_writer.h"
#include "datagen/generators.h"

namespace datagen {

namespace {

constexpr std::array<std::string_view, 28> kLines{
    "@echo off",
    "rem KAVDEMO.BAT: the six demos as one show, each handing the screen on.",
    "echo KAV DEMO",
    "rem pcxshow sets the graphics mode and leaves it, with its picture, when",
    "rem a key ends it; its exit status is the key's code. Esc (27) ends the",
    "rem show there.",
    "pcxshow",
    "if errorlevel 28 goto intro",
    "if errorlevel 27 goto end",
    ":intro",
    "rem intro and fieldwalk draw into the mode they find, and leave it.",
    "intro",
    "fieldwalk",
    "rem fieldwalk's exits: 1 the gate, 2 the cave; 3 is a damaged data file.",
    "if errorlevel 3 goto end",
    "if errorlevel 2 goto cave",
    "rem The gate: on to the battle, on the screen fieldwalk left.",
    "goto battle",
    ":cave",
    "rem The cave: the village seen turning from above. The rotating views set",
    "rem the mode themselves and end in text mode, so pcxshow sets it again.",
    "tileroll",
    "tilespin",
    "pcxshow",
    ":battle",
    "rem brawl ends in text mode with its timing line.",
    "brawl",
    ":end",
};

}  // namespace

void writeShowBatch(const std::filesystem::path& dir)
{
    const std::filesystem::path path = dir / "KAVDEMO.BAT";
    std::string text;
    for (const std::string_view line : kLines) (text += line) += "\r\n";
    writeDataFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace datagen
