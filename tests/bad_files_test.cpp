// Damaged data files through the programs as built: each case damages one
// file in a copy of the generated data and expects the message naming the
// file, the program's failure status, and the display untouched (the
// final snapshot is still the text screen, now with the message on it). One
// row per case, so a program joins by adding its rows.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/machine_fixture.h"
#include "support/snapshot.h"

namespace {

namespace fs = std::filesystem;

enum class Damage : std::uint8_t {
    Remove,     // the file is not there
    Cut,        // only its first `bytes` bytes are kept
    Directory,  // a directory of that name in its place
    Fifo,       // a named pipe with no writer: opening it to read would block
    Set,        // the bytes from `at` on become `with`
};

struct BadFile {
    const char* program;
    const char* file;
    Damage damage;
    std::size_t bytes;  // Cut: kept; Set: the offset
    std::vector<std::uint8_t> with;
    const char* message;  // part of what the program prints
    int status;
};

void damage(const fs::path& file, const BadFile& c)
{
    switch (c.damage) {
    case Damage::Remove: fs::remove(file); break;
    case Damage::Cut: fs::resize_file(file, c.bytes); break;
    case Damage::Directory:
        fs::remove(file);
        fs::create_directory(file);
        break;
    case Damage::Fifo:
        fs::remove(file);
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        break;
    case Damage::Set: {
        std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(static_cast<std::streamoff>(c.bytes));
        out.write(reinterpret_cast<const char*>(c.with.data()), static_cast<std::streamsize>(c.with.size()));
        break;
    }
    }
}

const int kFieldwalkBadData = 3;  // neither of its two exits

const std::vector<BadFile> kCases{
    // pcxshow: its picture.
    {"pcxshow", "kavdemo.pcx", Damage::Remove, 0, {}, "kavdemo.pcx: missing (the program needs 897 bytes)", 1},
    {"pcxshow", "kavdemo.pcx", Damage::Cut, 0, {}, "kavdemo.pcx: 0 bytes, the program needs 897", 1},
    {"pcxshow", "kavdemo.pcx", Damage::Cut, 500, {}, "kavdemo.pcx: 500 bytes, the program needs 897", 1},
    {"pcxshow", "kavdemo.pcx", Damage::Cut, 10000, {}, "kavdemo.pcx: the file ends before the picture's 64000 pixels", 1},
    {"pcxshow", "kavdemo.pcx", Damage::Directory, 0, {}, "kavdemo.pcx: not a regular file", 1},
    {"pcxshow", "kavdemo.pcx", Damage::Fifo, 0, {}, "kavdemo.pcx: not a regular file", 1},
    // tilespin and tileroll: the world and its palette.
    {"tilespin", "kav.map", Damage::Fifo, 0, {}, "kav.map: not a regular file", 1},
    {"tilespin", "kav.til", Damage::Directory, 0, {}, "kav.til: not a regular file", 1},
    {"tilespin", "kav.pal", Damage::Cut, 767, {}, "kav.pal: 767 bytes, the program needs 768", 1},
    {"tileroll", "kav.pal", Damage::Fifo, 0, {}, "kav.pal: not a regular file", 1},
    {"tileroll", "kav.map", Damage::Set, 4, {36}, "kav.map: tile number 36 at row 0, column 0", 1},
    {"tileroll", "kav.til", Damage::Remove, 0, {}, "kav.til: missing", 1},
    // fieldwalk: the field, its palette and the walking frames.
    {"fieldwalk", "kav2.map", Damage::Fifo, 0, {}, "kav2.map: not a regular file", kFieldwalkBadData},
    {"fieldwalk", "kav2.til", Damage::Cut, 100, {}, "kav2.til: 100 bytes, the program needs", kFieldwalkBadData},
    {"fieldwalk", "kav.pal", Damage::Directory, 0, {}, "kav.pal: not a regular file", kFieldwalkBadData},
    {"fieldwalk", "ccspr3.kav", Damage::Fifo, 0, {}, "ccspr3.kav: not a regular file", kFieldwalkBadData},
    {"fieldwalk", "ccspr4.kav", Damage::Directory, 0, {}, "ccspr4.kav: not a regular file", kFieldwalkBadData},
    {"fieldwalk", "ccspr5.kav", Damage::Cut, 3, {}, "ccspr5.kav: file ends inside its header (3 of 6 bytes)", kFieldwalkBadData},
    {"fieldwalk", "ccspr6.kav", Damage::Set, 0, {0x01, 0x03}, "ccspr6.kav: byte count 769 outside 1..768", kFieldwalkBadData},
    {"fieldwalk", "ccspr7.kav", Damage::Set, 2, {21, 0}, "ccspr7.kav: row 0: a run goes past the width", kFieldwalkBadData},
    {"fieldwalk", "ccspr0.kav", Damage::Remove, 0, {}, "ccspr0.kav: cannot open", kFieldwalkBadData},

    {"intro", "kav.map", Damage::Set, 4, {36}, "kav.map: tile number 36 at row 0, column 0", 1},
    {"intro", "HANGUL.FNT", Damage::Fifo, 0, {}, "HANGUL.FNT: not a regular file", 1},
    {"intro", "ENGLISH.FNT", Damage::Cut, 700, {}, "ENGLISH.FNT: 700 bytes, the program needs 768", 1},
    {"intro", "ccspr11.kav", Damage::Directory, 0, {}, "ccspr11.kav: not a regular file", 1},

    {"brawl", "battle.pcx", Damage::Cut, 10000, {}, "battle.pcx: the file ends before the picture's 64000 pixels", 1},
    {"brawl", "battle.pcx", Damage::Fifo, 0, {}, "battle.pcx: not a regular file", 1},
    {"brawl", "HANGUL.FNT", Damage::Directory, 0, {}, "HANGUL.FNT: not a regular file", 1},
    {"brawl", "ccspr32.kav", Damage::Cut, 4, {}, "ccspr32.kav: file ends inside its header (4 of 6 bytes)", 1},
};

class BadFiles : public ::testing::Test {
protected:
    ScratchDir scratch{currentTestLabel()};
};

TEST_F(BadFiles, EachIsNamedWithTheFailureStatusBeforeTheDisplayChanges)
{
    for (const BadFile& c : kCases) {
        const std::string label = std::string(c.program) + " " + c.file + " " + c.message;
        const fs::path dir = scratch.path() / "run";
        fs::remove_all(dir);
        fs::create_directory(dir);
        for (const auto& entry : fs::directory_iterator(DEMO_DATA_DIR))
            fs::copy_file(entry.path(), dir / entry.path().filename());
        damage(dir / c.file, c);
        const fs::path png = scratch.path() / "last.png";
        fs::remove(png);
        const auto run = runProgram(c.program, dir, {"DEMO_KEYS=100:esc", "DEMO_TIMEOUT=5000",
                                                     "DEMO_SNAPSHOT=" + png.string()});
        EXPECT_EQ(run.status, c.status) << label << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << label << "\n" << run.output;
        const std::string screen = screenText(readTextScreen(png));
        EXPECT_EQ(screen.find(c.message), 0u) << label << "\n" << screen;
    }
}

}  // namespace
