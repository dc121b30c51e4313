// brawl's captions over the whole show: each line of the interrogation in
// turn, the closing texts together, and nothing once the show is over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brawl.h"
#include "closing_texts.h"
#include "platform/captions.h"
#include "platform/machine.h"
#include "support/battle_files.h"
#include "support/machine_fixture.h"
#include "talks.h"

namespace {

std::string englishOf(std::span<const std::uint8_t> line)
{
    const auto end = std::find(line.begin(), line.end(), 0);
    return std::string(platform::englishFor(platform::johabToUtf8(std::span(line.begin(), end))).value_or("?"));
}

class BrawlCaptions : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        copyBattleFiles(scratch);
    }
};

}  // namespace

// The captions seen at every wait of the show, each change once: the 48
// lines in order with none between a turn's lines and its blows, then the
// six closing texts at once, then none.
TEST_F(BrawlCaptions, EveryLineIsCaptionedInTurnAndTheClosingTogether)
{
    std::vector<std::string> seen{""};
    platform::attachHost({{},
                          [&seen](std::uint64_t) {
                              const std::string now =
                                  platform::captionText(platform::captionsOnScreen(platform::state()));
                              if (now != seen.back()) seen.push_back(now);
                          },
                          {}});
    initialize();
    std::int16_t i = 1, tk = 0;
    while (tk < kTalkLines) battleTurn(i, tk);
    closingSequence();
    closeSystem();
    platform::attachHost({});
    EXPECT_EQ(platform::captionText(platform::captionsOnScreen(platform::state())), "");

    std::vector<std::string> expected{""};
    for (int turn = 0; turn < 8; ++turn) {
        for (int slot = 0; slot < 6; ++slot) {
            expected.push_back(englishOf(talks[static_cast<std::size_t>(6 * turn + slot)]));
            if (slot == 2) expected.push_back("");  // the blows
        }
    }
    std::string closing;
    for (const ClosingText& text : closingTexts) closing += (closing.empty() ? "" : "\n") + englishOf(text.text);
    expected.push_back(closing);
    expected.push_back("");
    EXPECT_EQ(seen, expected);
}
