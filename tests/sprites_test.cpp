// The sprite decoder, the strict bounds of both putSprite forms, and the
// loader's checks with the message each bad file gets.
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <string>
#include <vector>

#include "demobase/sprites.h"
#include "demobase/video.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "support/machine_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kUntouched = 0xEE;

std::size_t at(int x, int y)
{
    return static_cast<std::size_t>(y * kScreenWidth + x);
}

// A sprite file: header words, then the image bytes.
Bytes spriteFile(int count, int width, int height, const Bytes& image)
{
    Bytes file;
    for (int word : {count, width, height}) {
        file.push_back(static_cast<std::uint8_t>(word & 0xFF));
        file.push_back(static_cast<std::uint8_t>((word >> 8) & 0xFF));
    }
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

// Every row one literal run of `ink`.
Bytes solidImage(int width, int height, std::uint8_t ink)
{
    Bytes image;
    for (int y = 0; y < height; ++y) {
        image.push_back(static_cast<std::uint8_t>(width));
        image.insert(image.end(), static_cast<std::size_t>(width), ink);
    }
    return image;
}

class SpritesTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        useScreen(kScreenBytes);
    }
    void TearDown() override
    {
        screen = {};
        _tx = 0, _ty = 0, _bx = 319, _by = 199;
        MachineTest::TearDown();
    }
    void useScreen(std::size_t bytes)
    {
        buffer.assign(bytes, kUntouched);
        screen = buffer;
    }
    bool untouched() const
    {
        return std::ranges::all_of(buffer, [](std::uint8_t b) { return b == kUntouched; });
    }

    Bytes buffer;
};

TEST_F(SpritesTest, DecoderSkipsTransparentRunsAndPaintsLiteralZero)
{
    const Bytes image{
        0, 4,                          // row 0: one skip run over the whole width
        2, 7, 0, 0, 0, 0, 1, 1, 9,     // row 1: literal 7 and 0, a zero skip, skip 1, literal 9
        4, 1, 2, 3, 4,                 // row 2: all literal
    };
    const std::uint64_t before = platform::nowNs();
    putCSprite(10, 5, image, 4, 3);

    for (int x = 10; x < 14; ++x) EXPECT_EQ(buffer[at(x, 5)], kUntouched) << x;
    EXPECT_EQ(buffer[at(10, 6)], 7);
    EXPECT_EQ(buffer[at(11, 6)], 0);
    EXPECT_EQ(buffer[at(12, 6)], kUntouched);
    EXPECT_EQ(buffer[at(13, 6)], 9);
    for (int x = 10; x < 14; ++x) EXPECT_EQ(buffer[at(x, 7)], x - 9);
    // Nothing outside the 4x3 rectangle.
    EXPECT_EQ(buffer[at(9, 6)], kUntouched);
    EXPECT_EQ(buffer[at(14, 6)], kUntouched);
    EXPECT_EQ(buffer[at(10, 8)], kUntouched);
    EXPECT_GT(platform::nowNs(), before);  // the period machine's time is charged
}

TEST_F(SpritesTest, FixedFormDrawsOnlyWhollyInsideItsStrictBounds)
{
    const Bytes image = solidImage(kWalkerWidth, kWalkerHeight, 5);
    struct Case {
        std::int16_t x, y;
        bool drawn;
    };
    for (const Case c : {Case{298, 170, true}, Case{0, 0, true}, Case{299, 170, false},
                         Case{298, 171, false}, Case{-1, 0, false}, Case{0, -1, false}}) {
        useScreen(kScreenBytes);
        putSprite(c.x, c.y, image);
        if (c.drawn) {
            EXPECT_EQ(buffer[at(c.x, c.y)], 5) << c.x << "," << c.y;
            EXPECT_EQ(buffer[at(c.x + 19, c.y + 27)], 5) << c.x << "," << c.y;
        } else {
            EXPECT_TRUE(untouched()) << c.x << "," << c.y;
        }
    }
    // At the last place, columns 318..319 and rows 198..199 stay clear.
    useScreen(kScreenBytes);
    putSprite(298, 170, image);
    EXPECT_EQ(buffer[at(318, 197)], kUntouched);
    EXPECT_EQ(buffer[at(317, 198)], kUntouched);
}

TEST_F(SpritesTest, SizedFormTestsBrawlsClipWindowStrictly)
{
    useScreen(44800);  // brawl's 140-row working copy: a stray row would overrun it
    _tx = 0, _ty = 0, _bx = 319, _by = 139;
    const Bytes tall = solidImage(10, 30, 6);
    struct Case {
        std::int16_t x, y;
        bool drawn;
    };
    for (const Case c : {Case{0, 108, true}, Case{0, 109, false}, Case{308, 0, true},
                         Case{309, 0, false}, Case{-1, 0, false}, Case{0, -1, false}}) {
        useScreen(44800);
        putSprite(c.x, c.y, tall, 10, 30);
        EXPECT_EQ(!untouched(), c.drawn) << c.x << "," << c.y;
    }
    // The window's corner moves the lower bounds too.
    _tx = 5, _ty = 7;
    useScreen(44800);
    putSprite(4, 7, tall, 10, 30);
    putSprite(5, 6, tall, 10, 30);
    EXPECT_TRUE(untouched());
    putSprite(5, 7, tall, 10, 30);
    EXPECT_EQ(buffer[at(5, 7)], 6);
}

TEST_F(SpritesTest, LoaderKeepsSizeAndImage)
{
    const Bytes image{0, 1, 2, 40, 41, 3, 42, 43, 44};  // 3x2: skip 1, literal 2; literal 3
    writeFile("ccspr4.kav", spriteFile(9, 3, 2, image));
    SPRTYPE sprite{};
    EXPECT_EQ(loadSprite(4, sprite), "");
    EXPECT_EQ(sprite.sx, 3);
    EXPECT_EQ(sprite.sy, 2);
    EXPECT_TRUE(std::ranges::equal(sprite.img, image));
    releaseSprites({&sprite, 1});
    EXPECT_TRUE(sprite.img.empty());
}

TEST_F(SpritesTest, SlotTakesAnImageOfExactly768Bytes)
{
    // 20x28 in 768 bytes: fourteen zero skips and a run of 20; eight rows of
    // single-pixel runs; nineteen rows of one run of 20.
    Bytes image;
    for (int i = 0; i < 14; ++i) image.insert(image.end(), {0, 0});
    image.push_back(20);
    image.insert(image.end(), 20, 30);
    for (int i = 0; i < 8 * 20; ++i) image.insert(image.end(), {1, 31});
    for (int y = 0; y < 19; ++y) {
        image.push_back(20);
        image.insert(image.end(), 20, 32);
    }
    ASSERT_EQ(image.size(), 768u);
    writeFile("ccspr11.kav", spriteFile(768, 20, 28, image));
    SPRSLOT slot{};
    EXPECT_EQ(loadSprite(11, slot), "");
    EXPECT_TRUE(std::ranges::equal(std::span(slot.img), image));

    putSprite(0, 0, slot.img);
    EXPECT_EQ(buffer[at(19, 0)], 30);
    EXPECT_EQ(buffer[at(5, 4)], 31);
    EXPECT_EQ(buffer[at(19, 27)], 32);
    EXPECT_EQ(buffer[at(20, 27)], kUntouched);
}

TEST_F(SpritesTest, LoaderRejectsEveryMalformedFileWithItsReason)
{
    struct Case {
        Bytes file;
        const char* message;
    };
    const Bytes row3{3, 1, 2, 3};  // one 3-pixel row
    const Case cases[] = {
        {spriteFile(0, 3, 1, {}), "ccspr7.kav: byte count 0 outside 1..32767"},
        {spriteFile(0x8000, 3, 1, row3), "ccspr7.kav: byte count -32768 outside 1..32767"},
        {spriteFile(4, 0, 1, row3), "ccspr7.kav: width 0 outside 1..255"},
        {spriteFile(4, 256, 1, row3), "ccspr7.kav: width 256 outside 1..255"},
        {spriteFile(4, 3, 0, row3), "ccspr7.kav: height 0 below 1"},
        {Bytes{}, "ccspr7.kav: file ends inside its header (0 of 6 bytes)"},
        {Bytes{4, 0, 3}, "ccspr7.kav: file ends inside its header (3 of 6 bytes)"},
        {Bytes{4, 0, 3, 0, 1}, "ccspr7.kav: file ends inside its header (5 of 6 bytes)"},
        {spriteFile(10, 3, 1, row3), "ccspr7.kav: file ends after 4 of 10 image bytes"},
        {spriteFile(4, 3, 1, {3, 1, 2, 3, 9}), "ccspr7.kav: data beyond the byte count"},
        {spriteFile(6, 3, 2, {2, 1, 2, 0, 2, 9}), "ccspr7.kav: row 0: a run goes past the width"},
        {spriteFile(4, 3, 2, row3), "ccspr7.kav: image ends inside row 1"},
        {spriteFile(4, 5, 1, {5, 1, 2, 3}), "ccspr7.kav: image ends inside row 0"},
        {spriteFile(3, 3, 1, {1, 5, 0}), "ccspr7.kav: image ends inside row 0"},
        {spriteFile(6, 3, 1, {3, 1, 2, 3, 0, 0}), "ccspr7.kav: 2 bytes left after the last row"},
    };
    for (const Case& c : cases) {
        writeFile("ccspr7.kav", c.file);
        const std::uint32_t freeBefore = platform::state().memory.freeMemory;
        SPRTYPE sprite{1, 1, {}};
        EXPECT_EQ(loadSprite(7, sprite), c.message);
        EXPECT_EQ(sprite.sx, 1) << c.message;  // the record is left as it was
        EXPECT_EQ(platform::state().memory.freeMemory, freeBefore) << c.message;
    }
}

TEST_F(SpritesTest, LoaderReportsAMissingFileAndAFailedAllocation)
{
    SPRTYPE sprite{};
    EXPECT_EQ(loadSprite(12, sprite), "ccspr12.kav: cannot open");
    SPRSLOT slot{};
    EXPECT_EQ(loadSprite(12, slot), "ccspr12.kav: cannot open");

    std::filesystem::create_directory("ccspr13.kav");
    EXPECT_EQ(loadSprite(13, sprite), "ccspr13.kav: not a regular file (a directory, a device or a pipe)");

    writeFile("ccspr12.kav", spriteFile(769, 3, 1, {}));
    EXPECT_EQ(loadSprite(12, slot), "ccspr12.kav: byte count 769 outside 1..768");

    writeFile("ccspr12.kav", spriteFile(4, 3, 1, {3, 1, 2, 3}));
    platform::setFreeMemory(3);
    EXPECT_EQ(loadSprite(12, sprite), "ccspr12.kav: not enough memory for 4 bytes");
}

TEST_F(SpritesTest, RequireSpritesLoadsInOrderOrEndsTheProgram)
{
    writeFile("ccspr0.kav", spriteFile(2, 1, 1, {1, 20}));
    writeFile("ccspr1.kav", spriteFile(2, 1, 1, {1, 21}));
    std::array<SPRTYPE, 2> two{};
    requireSprites(two, 0);
    EXPECT_EQ(two[1].img[1], 21);
    releaseSprites(two);

    std::array<SPRTYPE, 3> three{};
    EXPECT_EXIT(requireSprites(three, 0), ::testing::ExitedWithCode(1), "ccspr2\\.kav: cannot open");
    // Frames the fixed form draws at 20x28 must be that size, or it would
    // decode past their images.
    const char* walker = "ccspr0\\.kav: 1x1, a walking frame must be 20x28";
    EXPECT_EXIT(requireSprites(two, 1), ::testing::ExitedWithCode(1), walker);
    std::array<SPRSLOT, 2> slots{};
    EXPECT_EXIT(requireSprites(slots), ::testing::ExitedWithCode(1), walker);
}

}  // namespace
