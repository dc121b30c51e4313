// kavdemo [FILE.BAT]: plays a batch file of the demo programs on one PC, the
// suite's own KAVDEMO.BAT (in the data folder) when none is named. The
// programs run from the data folder (platform/show.h), each on the machine
// the one before left, in the one window of the show (or headless: the
// settings are the programs'; in the page, its canvas). When the file ends,
// the prompt is written on the screen, and the window stays on a text screen
// until a key or its close (headless, the show ends there). Exit status: 0
// when the file ran to its end; 130, 143 or 124 when the show was stopped
// (by a program's status, a signal, the window's close or the time-out); 1
// for a file that cannot be read; 64 for a wrong command line or setting.
// kavdemo --settings prints the settings in effect, as the programs do.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "console.h"
#include "platform/batch.h"
#include "platform/host.h"
#include "platform/printable.h"
#include "platform/regular_file.h"
#include "platform/settings_file.h"
#include "platform/usage.h"
#include "platform/show.h"
#include "platform/usage.h"

namespace {

constexpr const char* kSuiteBatch = "KAVDEMO.BAT";

// A batch file of at most this size.
constexpr std::size_t kMaxBatchBytes = 1 << 20;

// The programs are the show's.
class ShowPrograms final : public kavdemo::ConsoleComputer {
public:
    bool hasProgram(const std::string& name) const override { return platform::showHasProgram(name); }
    int run(const std::string& name) override { return platform::runShowProgram(name); }
};

}  // namespace

int main(int argc, char** argv)
{
    // The show's programs run in the data folder; paths the user gave are
    // taken from the folder they started in, which the programs learn from this.
    ::setenv("KAVDEMO_START_DIR", platform::startFolder([](const char* name) { return std::getenv(name); }).c_str(), 0);
    const std::string_view option = argc == 2 ? argv[1] : "";
    if (option == "--help" || option == "-h") {
        std::printf("usage: kavdemo [FILE.BAT]\nPlays a batch file of the programs (the suite's %s when none is named) "
                    "as one show on one PC.\n\n%.*s", kSuiteBatch, static_cast<int>(platform::usageText().size()),
                    platform::usageText().data());
        return 0;
    }
    if (option == "--version") {
        std::printf("kavdemo (kavdemos) %.*s\n", static_cast<int>(platform::suiteVersion().size()),
                    platform::suiteVersion().data());
        return 0;
    }
    if (option == "--settings") return platform::printSettings();
    if (argc > 2 || option.starts_with('-')) {
        std::fprintf(stderr, "usage: kavdemo [FILE.BAT] (--help tells more)\n");
        return platform::kUsageStatus;
    }
    const std::filesystem::path file =
        argc == 2 ? std::filesystem::path(argv[1]) : platform::showDataFolder() / kSuiteBatch;
    std::string text;
    try {
        text = platform::readRegularFile(file, kMaxBatchBytes);
    } catch (const platform::FileError& e) {
        std::fprintf(stderr, "kavdemo: cannot read %s: %s\n", platform::printable(file.string()).c_str(), e.what());
        return 1;
    }
    ShowPrograms programs;
    platform::startShow(platform::startupSettings());
    std::atexit([] { platform::stopHost(); });
    const std::string name = argc == 2 ? argv[1] : "KAVDEMO";
    const kavdemo::BatchEnd end = kavdemo::runBatch(name, text, {}, programs);
    if (end.stopped) return end.status;
    kavdemo::showPrompt(kavdemo::kPrompt);
    platform::holdWindowOnPrompt();
    return 0;
}
