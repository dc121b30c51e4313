// The preview tool on damaged or unusual data: any sprite the loader
// accepts fits on the sheet, and text needs both fonts whole.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/machine_fixture.h"

namespace {

namespace fs = std::filesystem;

class Preview : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const auto& entry : fs::directory_iterator(DEMO_DATA_DIR))
            fs::copy_file(entry.path(), dir / entry.path().filename());
    }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    ScratchDir scratch{currentTestLabel()};
    const fs::path& dir = scratch.path();
};

// Width and height from a PNG's header chunk.
std::array<std::uint32_t, 2> pngSize(const fs::path& png)
{
    std::ifstream in(png, std::ios::binary);
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    const auto be = [&](std::size_t at) {
        return std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 | std::uint32_t{head[at + 2]} << 8 | head[at + 3];
    };
    return {be(16), be(20)};
}

TEST_F(Preview, TheSheetTakesTheWidestAndTallestSprites)
{
    // 255 x 2000: 100 rows of pixels, then transparent rows; two of them in one band.
    std::vector<std::uint8_t> image;
    for (int row = 0; row < 2000; ++row) {
        if (row < 100) {
            image.push_back(255);
            for (int x = 0; x < 255; ++x) image.push_back(static_cast<std::uint8_t>(16 + x % 32));
        } else {
            image.insert(image.end(), {0, 255});
        }
    }
    std::vector<std::uint8_t> file{static_cast<std::uint8_t>(image.size()), static_cast<std::uint8_t>(image.size() >> 8),
                                   255, 0, 0xD0, 0x07};
    file.insert(file.end(), image.begin(), image.end());
    write("ccspr20.kav", file);
    write("ccspr21.kav", file);

    const auto run = runProgram("preview", dir, {}, {"sprites", "sheet.png"});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto [width, height] = pngSize(dir / "sheet.png");
    EXPECT_EQ(width, 320u);
    EXPECT_GT(height, 4000u);  // the two big ones on lines of their own
}

TEST_F(Preview, TextNeedsBothFontsWhole)
{
    struct Case {
        const char* font;
        bool directory;
        const char* message;
    } cases[] = {
        {"HANGUL.FNT", false, "HANGUL.FNT: 100 bytes, the program needs 5504"},
        {"ENGLISH.FNT", true, "ENGLISH.FNT: not a regular file"},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir / c.font);
        if (c.directory) fs::create_directory(dir / c.font);
        else write(c.font, std::vector<std::uint8_t>(100));
        const auto run = runProgram("preview", dir, {}, {"text", "t.png", "Hi"});
        EXPECT_EQ(run.status, 1) << c.font << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(dir / "t.png"));
        fs::remove_all(dir / c.font);
        fs::copy_file(fs::path(DEMO_DATA_DIR) / c.font, dir / c.font);
    }
}

}  // namespace
