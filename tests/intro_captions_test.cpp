// intro's captions: while a wanderer speaks, the English of the line on the
// screen, and none once the band is cleared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demobase/text.h"
#include "demobase/video.h"
#include "platform/captions.h"
#include "script.h"
#include "support/intro_scene.h"

namespace {

using namespace intro_scene;

constexpr std::uint64_t kMs = platform::kNsPerMs;

class IntroCaptions : public IntroScene {
protected:
    void SetUp() override
    {
        IntroScene::SetUp();
        copyDataFiles(scratch, {"HANGUL.FNT", "ENGLISH.FNT"});
        ASSERT_EQ(readFont(), 0);
        set320x200x256();
        setNewKBDInt();
        placeUser(5, 5);
    }
    void TearDown() override
    {
        restoreKBDInt();
        IntroScene::TearDown();
    }
};

std::string captionNow() { return platform::captionText(platform::captionsOnScreen(platform::state())); }

}  // namespace

// Every wanderer in turn: before each press of Space, the caption is the
// English of the line shown; after the last, there is none.
TEST_F(IntroCaptions, EachLineIsCaptionedWhileItIsShown)
{
    for (int wanderer = 1; wanderer <= 15; ++wanderer) {
        chardata = {};
        placeUser(5, 5);
        placeWanderer(wanderer, 5, 6, kUp);
        const LineGroup& group = lineGroups[static_cast<std::size_t>(wanderer)];
        std::vector<std::string> seen;
        const std::uint64_t now = platform::nowNs();
        for (int k = 1; k <= group.count + 1; ++k) {
            const std::uint64_t t = now + 200 * kMs * static_cast<std::uint64_t>(k);
            platform::at(t - 50 * kMs, [&seen] { seen.push_back(captionNow()); });
            platform::at(t, [] { platform::pressKey(platform::PcKey::Space); });
            platform::at(t + 30 * kMs, [] { platform::releaseKey(platform::PcKey::Space); });
        }
        says(3);
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(group.count)) << "wanderer " << wanderer;
        for (int k = 0; k < group.count; ++k) {
            const auto line = script[static_cast<std::size_t>(group.first + k)];
            const auto translation = platform::englishFor(platform::johabToUtf8(line.first(line.size() - 1)));
            ASSERT_TRUE(translation.has_value());
            EXPECT_EQ(seen[static_cast<std::size_t>(k)], *translation) << "wanderer " << wanderer << ", line " << k + 1;
        }
        EXPECT_EQ(captionNow(), "") << "wanderer " << wanderer << ": the band is cleared";
        platform::advanceClock(300 * kMs);
    }
}
