// pcxshow: shows "kavdemo.pcx" with its rolling, masked band until a key is
// pressed; the key's character code is the exit status.
#include "picture_show.h"
#include "platform/dos.h"

int main()
{
    initialize();
    fixedComposite();
    while (!dos::kbhit()) {
        paletteCycle(9, 12, paletteRecords());
        rotateScreen1(0, 67);
        copyPage();
        setRGB(0, 13, paletteRecords());
    }
    return dos::getch() & 0xFF;
}
