// kavdemo in a page: plays the suite's KAVDEMO.BAT (packed with the module's
// data files) as the native runner plays it, on one machine the page passes
// from module to module. Each program is a module of its own, which the page
// runs while this one waits (runPageProgram). When the file ends, the prompt
// is written on the text screen. Exit status: 0 when the file ran to its end;
// a program's 130 or 124 when that stopped the show; 1 for a file that cannot
// be read or has a bad line (told before anything runs).
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "kavdemo/batch.h"
#include "kavdemo/console.h"
#include "platform/host.h"
#include "platform/page_show.h"
#include "platform/settings_file.h"

namespace {

constexpr const char* kSuiteBatch = "KAVDEMO.BAT";
constexpr const char* kPrompt = "C:\\KAVDEMO>";

// clang-format off
EM_JS(int, pageHasProgram, (const char* name), {
    return Module.hasProgram(UTF8ToString(name)) ? 1 : 0;
});
// clang-format on

// The programs are the page's modules.
class PagePrograms final : public kavdemo::ConsoleComputer {
public:
    bool hasProgram(const std::string& name) const override { return pageHasProgram(name.c_str()) != 0; }
    int run(const std::string& name) override { return platform::runPageProgram(name); }
};

}  // namespace

int main()
{
    std::ifstream in(kSuiteBatch, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "kavdemo: cannot read %s\n", kSuiteBatch);
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    PagePrograms programs;
    std::vector<kavdemo::Statement> batch;
    try {
        batch = kavdemo::parseBatch(text);
        kavdemo::checkPrograms(batch, programs);
    } catch (const kavdemo::BatchError& e) {
        std::fprintf(stderr, "kavdemo: %s, %s\n", kSuiteBatch, e.what());
        return 1;
    }
    platform::startPageShow(platform::startupSettings());
    std::atexit([] { platform::stopHost(); });
    const kavdemo::BatchEnd end = kavdemo::runBatch(batch, programs);
    if (end.stopped) return end.status;
    kavdemo::showPrompt(kPrompt);
    return 0;
}
