// preview: pictures of the generated data as the programs draw it.
//   preview text OUT.png "UTF-8 line" ["more lines" ...]
//   preview script OUT.png
//   preview suite OUT.png
//   preview sprites OUT.png
//   preview field OUT.png
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "field_view.h"
#include "platform/data_folder.h"
#include "platform/settings_file.h"
#include "sprite_sheet.h"
#include "text_preview.h"
#include "tool_options.h"

namespace {

constexpr const char* kUsage =
    "usage: preview text OUT.png \"UTF-8 line\" [\"more lines\" ...]\n"
    "       preview script OUT.png\n"
    "       preview suite OUT.png\n"
    "       preview sprites OUT.png\n"
    "       preview field OUT.png\n";

// The picture COMMAND asks for, into `out`; -1 for a command it does not know.
int render(std::string_view command, const std::string& out, int argc, char** argv)
{
    if (command == "text" && argc > 3) {
        const std::vector<std::string> lines(argv + 3, argv + argc);
        return renderTextLines(out.c_str(), lines);
    }
    if (command == "script" && argc == 3) return renderScript(out.c_str());
    if (command == "suite" && argc == 3) return renderSuiteSheet(out.c_str());
    if (command == "sprites" && argc == 3) return renderSpriteSheet(out.c_str());
    if (command == "field" && argc == 3) return renderField(out.c_str());
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (const auto answered = answerToolOptions(argc, argv, "preview", kUsage)) return *answered;
    const std::string_view command = argc > 1 ? argv[1] : "";
    try {
        // The picture goes where the user said, from the folder they started in;
        // the data is read from the data folder, as the programs read it.
        const std::string out = argc > 2 ? std::filesystem::absolute(argv[2]).string() : "";
        if (argc > 2) platform::enterDataFolder(platform::startupSettings());
        if (const int status = render(command, out, argc, argv); status >= 0) return status;
    } catch (const std::exception& e) {  // an art source or a path that cannot be read
        std::fprintf(stderr, "preview: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "%s", kUsage);
    return kUsageStatus;
}
