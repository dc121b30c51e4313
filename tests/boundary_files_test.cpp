// Files and text that cross the system's boundary: outputs written whole or
// not at all, and outside text quoted so that a terminal shows it and acts on
// none of it.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "platform/atomic_file.h"
#include "platform/printable.h"
#include "support/scratch_dir.h"

namespace {

std::string contentsOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> namesIn(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, ReplacesTheTargetWhole)
{
    const ScratchDir dir(currentTestLabel());
    std::ofstream(dir / "out.png") << "old";
    platform::writeFileAtomically(dir / "out.png", std::string_view("new contents"));
    EXPECT_EQ(contentsOf(dir / "out.png"), "new contents");
    platform::writeFileAtomically(dir / "fresh.png", std::string_view(""));
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"fresh.png", "out.png"}));
}

// A write the file size limit cuts short, as a full disk would: the old file
// stands and nothing else is left in the folder.
TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNothingElse)
{
    const ScratchDir dir(currentTestLabel());
    std::ofstream(dir / "out.png") << "old";
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string failure;
    try {
        platform::writeFileAtomically(dir / "out.png", std::string(100'000, 'x'));
    } catch (const platform::FileError& e) {
        failure = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(failure, "File too large");
    EXPECT_EQ(contentsOf(dir / "out.png"), "old");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"out.png"});
}

TEST(AtomicFile, AFolderThatIsNotThereIsAFailure)
{
    const ScratchDir dir(currentTestLabel());
    EXPECT_THROW(platform::writeFileAtomically(dir / "none" / "out.png", std::string_view("x")), platform::FileError);
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

TEST(Printable, EscapesControlsC1AndBytesThatAreNotUtf8)
{
    const struct {
        std::string_view text;
        std::string_view shown;
    } cases[] = {
        {"plain C:\\KAVDEMO> 100:esc", "plain C:\\KAVDEMO> 100:esc"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {"tab\there\r\nline", "tab\\x09here\\x0d\\x0aline"},
        {std::string_view("nul\0end", 7), "nul\\x00end"},
        {"\x7f", "\\x7f"},
        {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},           // U+009B, the C1 control sequence introducer
        {"\xed\x95\x9c \xc3\xa9", "\xed\x95\x9c \xc3\xa9"},  // Hangul and Latin-1 letters stand
        {"\xff\xc3", "\\xff\\xc3"},                     // not UTF-8, and a sequence cut short
        {"\xc0\xaf", "\\xc0\\xaf"},                     // an overlong '/'
    };
    for (const auto& c : cases) EXPECT_EQ(platform::printable(c.text), c.shown) << c.shown;
}

}  // namespace
