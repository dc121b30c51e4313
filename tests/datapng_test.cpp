// The data tool: every generated file goes to a picture (a map also to its
// text grid) and comes back byte for byte; pictures that break a format's rules
// are refused with a message naming the picture and the rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "datagen/indexed_png.h"
#include "platform/png.h"
#include "support/machine_fixture.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

ProgramRun datapng(const std::string& arguments)
{
    return runCommand("'" + (fs::path(DEMO_BIN_DIR) / "datapng").string() + "' " + arguments);
}

Bytes readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

class DataTool : public ::testing::Test {
protected:
    // The generator's files, made afresh: the data folder may also hold what
    // a program run there wrote (a screenshot, a recording).
    void SetUp() override
    {
        const ProgramRun made =
            runCommand("'" + (fs::path(DEMO_BIN_DIR) / "datagen").string() + "' " + quoted(dir / "generated"));
        ASSERT_EQ(made.status, 0) << made.output;
        for (const auto& entry : fs::directory_iterator(dir / "generated"))
            fs::copy_file(entry.path(), dir / entry.path().filename().string());
        fs::create_directory(dir / "back");
    }
    ScratchDir dir{currentTestLabel()};
};

TEST_F(DataTool, EveryGeneratedFileComesBackByteForByte)
{
    std::vector<std::string> notPictures;
    for (const auto& entry : fs::directory_iterator(dir / "generated")) {
        const std::string name = entry.path().filename().string();
        // The show's batch file is text, edited as it is: it has no PNG form.
        if (entry.path().extension() == ".BAT") {
            notPictures.push_back(name);
            continue;
        }
        const fs::path picture = dir / (name + ".png");
        const ProgramRun out = datapng("export " + quoted(dir / name) + " " + quoted(picture));
        ASSERT_EQ(out.status, 0) << name << ": " << out.output;
        // A map is read back from its picture by the tiles it was drawn with.
        const std::string tiles = entry.path().extension() == ".map" ? " " + quoted(dir / fs::path(name).replace_extension(".til")) : "";
        const ProgramRun in = datapng("import " + quoted(picture) + " " + quoted(dir / "back" / name) + tiles);
        ASSERT_EQ(in.status, 0) << name << ": " << in.output;
        EXPECT_EQ(readAll(dir / "back" / name), readAll(entry.path())) << name;
    }
    EXPECT_EQ(notPictures, std::vector<std::string>{"KAVDEMO.BAT"});
}

TEST_F(DataTool, AMapComesBackFromItsTextGrid)
{
    for (const std::string name : {"kav.map", "kav2.map"}) {
        const fs::path grid = dir / (name + ".txt");
        ASSERT_EQ(datapng("export " + quoted(dir / name) + " " + quoted(grid)).status, 0) << name;
        const ProgramRun in = datapng("import " + quoted(grid) + " " + quoted(dir / "back" / name));
        ASSERT_EQ(in.status, 0) << name << ": " << in.output;
        EXPECT_EQ(readAll(dir / "back" / name), readAll(dir / name)) << name;
    }
}

TEST_F(DataTool, AMapPictureIsTheWorldDrawnWithItsTiles)
{
    ASSERT_EQ(datapng("export " + quoted(dir / "kav2.map") + " " + quoted(dir / "field.png")).status, 0);
    ASSERT_EQ(datapng("export " + quoted(dir / "kav2.til") + " " + quoted(dir / "tiles.png")).status, 0);
    const datagen::IndexedPng field = datagen::readIndexedPng(dir / "field.png");
    const datagen::IndexedPng tiles = datagen::readIndexedPng(dir / "tiles.png");
    const Bytes map = readAll(dir / "kav2.map");
    ASSERT_EQ(field.image.width, 400);
    // The cell at row 7, column 11 shows its tile's picture.
    const int tile = map.at(4 + 7 * 20 + 11);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(field.image.at(11 * 20 + x, 7 * 20 + y), tiles.image.at(tile * 20 + x, y));
}

TEST_F(DataTool, AMapPictureWhoseCellIsNoTileIsRefused)
{
    const fs::path picture = dir / "field.png";
    ASSERT_EQ(datapng("export " + quoted(dir / "kav2.map") + " " + quoted(picture)).status, 0);
    datagen::IndexedPng field = datagen::readIndexedPng(picture);
    field.image.at(45, 22) = 0;  // black is in no tile
    datagen::writeIndexedPng(picture, field.image, field.palette);
    const ProgramRun in = datapng("import " + quoted(picture) + " " + quoted(dir / "back" / "kav2.map") + " " +
                                  quoted(dir / "kav2.til"));
    EXPECT_EQ(in.status, 1);
    EXPECT_NE(in.output.find(picture.string() + ": the cell at row 1, column 2 is none of the tiles of"), std::string::npos)
        << in.output;
    EXPECT_FALSE(fs::exists(dir / "back" / "kav2.map"));
}

// A picture that breaks a rule, made from an exported one; the import must
// fail naming the picture and saying what is wrong.
struct Refusal {
    const char* what;
    const char* file;      // the data file exported and imported again
    void (*spoil)(const fs::path& picture);
    const char* message;   // part of the message expected
};

void setIndexedPixel(const fs::path& png, int x, int y, std::uint8_t value)
{
    datagen::IndexedPng picture = datagen::readIndexedPng(png);
    picture.image.at(x, y) = value;
    datagen::writeIndexedPng(png, picture.image, picture.palette, picture.clear);
}

void widen(const fs::path& png, int width)
{
    const datagen::IndexedPng picture = datagen::readIndexedPng(png);
    datagen::IndexedImage wide(width, picture.image.height, picture.clear.value_or(0));
    datagen::writeIndexedPng(png, wide, picture.palette, picture.clear);
}

const Refusal kRefusals[] = {
    {"a true-colour picture for a sprite", "ccspr20.kav",
     [](const fs::path& png) {
         platform::writePng(png.string(), 2, 2, std::vector<std::uint8_t>(12, 7));
     },
     "not an indexed PNG"},
    {"a sprite wider than 255", "ccspr20.kav",
     [](const fs::path& png) {
         widen(png, 256);
         setIndexedPixel(png, 0, 0, 30);
     },
     "cannot be coded"},
    {"a PCX picture of the wrong size", "kavdemo.pcx", [](const fs::path& png) { widen(png, 322); },
     "322x200, a PCX picture is 320x200"},
    {"a tile strip of part of a tile", "kav2.til", [](const fs::path& png) { widen(png, 30); },
     "a whole number of 20-pixel tiles wide"},
    {"a palette whose pixels were moved", "kav.pal", [](const fs::path& png) { setIndexedPixel(png, 3, 0, 9); },
     "pixel (3, 0) must be entry 3"},
    {"a font colour other than ink and paper", "ENGLISH.FNT", [](const fs::path& png) { setIndexedPixel(png, 1, 1, 5); },
     "pixel (1, 1) is entry 5"},
    {"a map symbol without a key", "kav2.map",
     [](const fs::path& txt) {
         std::ofstream(txt) << "# keys\nkey 0 0\nkey 3 3\nrows\n0330\n03?3\n";
     },
     ":6:3: '?' has no key"},
    {"map rows of unequal length", "kav2.map",
     [](const fs::path& txt) {
         std::ofstream(txt) << "key 0 0\nrows\n000\n00\n";
     },
     ":4:3: a row of 2 cells"},
};

class DataToolRefusal : public DataTool, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DataToolRefusal, NamesThePictureAndTheRule)
{
    const Refusal& c = GetParam();
    const fs::path file = dir / c.file;
    const fs::path picture = dir / (std::string(c.file) + (file.extension() == ".map" ? ".txt" : ".png"));
    ASSERT_EQ(datapng("export " + quoted(file) + " " + quoted(picture)).status, 0);
    c.spoil(picture);
    const ProgramRun in = datapng("import " + quoted(picture) + " " + quoted(dir / "back" / c.file));
    EXPECT_EQ(in.status, 1) << c.what;
    EXPECT_NE(in.output.find(picture.string()), std::string::npos) << c.what << ": " << in.output;
    EXPECT_NE(in.output.find(c.message), std::string::npos) << c.what << ": " << in.output;
    EXPECT_FALSE(fs::exists(dir / "back" / c.file)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Rules, DataToolRefusal, ::testing::ValuesIn(kRefusals));

}  // namespace
