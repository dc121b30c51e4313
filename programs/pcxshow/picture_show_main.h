// The whole of pcxshow: start-up, the fixed composite, one pass per frame
// until a key is waiting, and the key's character code as the exit status.
// Inline, so that it is compiled into the program's main.
#pragma once

#include "picture_show.h"
#include "platform/dos.h"

inline int pictureShowMain()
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
