// preview: pictures of the generated data as the programs draw it.
//   preview text OUT.png "UTF-8 line" ["more lines" ...]
//   preview script OUT.png
//   preview suite OUT.png
//   preview sprites OUT.png
//   preview field OUT.png
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "field_view.h"
#include "sprite_sheet.h"
#include "text_preview.h"

int main(int argc, char** argv)
{
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "text" && argc > 3) {
        const std::vector<std::string> lines(argv + 3, argv + argc);
        return renderTextLines(argv[2], lines);
    }
    if (command == "script" && argc == 3) return renderScript(argv[2]);
    if (command == "suite" && argc == 3) return renderSuiteSheet(argv[2]);
    if (command == "sprites" && argc == 3) return renderSpriteSheet(argv[2]);
    if (command == "field" && argc == 3) return renderField(argv[2]);
    std::fprintf(stderr,
                 "usage: preview text OUT.png \"UTF-8 line\" [\"more lines\" ...]\n"
                 "       preview script OUT.png\n"
                 "       preview suite OUT.png\n"
                 "       preview sprites OUT.png\n"
                 "       preview field OUT.png\n");
    return 2;
}
