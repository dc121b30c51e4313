// preview: pictures of the generated data as the programs draw it.
//   preview text OUT.png "UTF-8 line" ["more lines" ...]
//   preview script OUT.png
//   preview sprites OUT.png
//   preview field OUT.png
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "field_view.h"
#include "sprite_sheet.h"
#include "text_preview.h"

namespace {

// The picture COMMAND asks for; -1 for a command it does not know.
int render(std::string_view command, int argc, char** argv)
{
    if (command == "text" && argc > 3) {
        const std::vector<std::string> lines(argv + 3, argv + argc);
        return renderTextLines(argv[2], lines);
    }
    if (command == "script" && argc == 3) return renderScript(argv[2]);
    if (command == "sprites" && argc == 3) return renderSpriteSheet(argv[2]);
    if (command == "field" && argc == 3) return renderField(argv[2]);
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string_view command = argc > 1 ? argv[1] : "";
    try {
        if (const int status = render(command, argc, argv); status >= 0) return status;
    } catch (const std::exception& e) {  // an art source that cannot be read
        std::fprintf(stderr, "preview: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: preview text OUT.png \"UTF-8 line\" [\"more lines\" ...]\n"
                 "       preview script OUT.png\n"
                 "       preview sprites OUT.png\n"
                 "       preview field OUT.png\n");
    return 2;
}
