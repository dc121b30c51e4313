// The start-up check of data files: a program with a missing or short file
// stops with a message naming it, before it touches the display.
#include <gtest/gtest.h>

#include <vector>

#include "demobase/data_files.h"
#include "support/machine_fixture.h"

namespace {

using DataFilesTest = MachineTest;

TEST_F(DataFilesTest, MissingOrShortFileEndsTheProgramNamingIt)
{
    writeFile("kav.pal", std::vector<std::uint8_t>(300, 1));
    EXPECT_EXIT(requireFile("absent.pal", 768), testing::ExitedWithCode(1),
                "^absent\\.pal: missing \\(the program needs 768 bytes\\); .*build/data in a build .*, or the "
                "folder DEMO_DATA names\n$");
    EXPECT_EXIT(requireFile("kav.pal", 768), testing::ExitedWithCode(1),
                "^kav\\.pal: 300 bytes, the program needs 768\n$");
}

TEST_F(DataFilesTest, FileOfAtLeastTheNeededLengthPasses)
{
    writeFile("kav.pal", std::vector<std::uint8_t>(768, 1));
    writeFile("big.pcx", std::vector<std::uint8_t>(70000, 1));
    requireFile("kav.pal", 768);
    requireFile("big.pcx", 897);
    requireFile("kav.pal", 0);
}

}  // namespace
