#include "datagen/sprite_art.h"

namespace datagen {

namespace {

// Seen from the front: crown, red compound eyes and glassy wings.
Picture flyBody()
{
    return symmetricDrawing({
        ".........................#YY",
        "........................#YzY",
        "...................#....#YzY",
        "..................#Y#..#YYYY",
        "..................#YY##YYeYY",
        "..................#YzYYYYeEY",
        "..................#YYYYYYYYY",
        "..................#yyyyyyyyy",
        "................###XXXXXXXXX",
        "..###.........##xxXXXXiiXXXX",
        ".#~~~###.....#xx####XXiiXXXX",
        "#~WW~~~~##..#x##RRRR##XXXXXX",
        "#~WWW~~~~~##x#RRRRRRRR#XXXXX",
        "#~~WW~~~T~~#x#RREEEeRRR#XXXX",
        "#T~~~~~~~T~#x#RRWWEEeRR#XXXX",
        "#~T~~~~~~~T#x#RREWEEeRR#XXXX",
        ".#~T~~~~~~~T#RReeeeeRRR#XXXX",
        ".#~~T~~~~~~~#rRRRRRRRRr#XXXX",
        "..#~~T~~~~~~#xrRRRRRRr#XXXXX",
        "..#~~~T~~~~~#xxrrrrrr#XXXXXX",
        "...#~~~T~~~~#xxx######XXXX##",
        "...#~~~~T~~~~#xxxxxxxxxX#PPP",
        "....#~~~~T~~~##xxxxxxxxx#PPP",
        "....##~~~~T~~~~##xxxxxxxx###",
        "......##~~~T~~~~#########...",
        "........##~~~~#xXXXXXXXXXXXX",
        "..........##~~#xXXiiiXXXXXXX",
        "............##xXXiiXXXXXXXXX",
        ".............#oOOOOOOOOOOOOO",
        ".............#nooooooooooooo",
        "..........###xXXXXXXXXXXXXXX",
        ".........#x##xXXXXXXXXXXXXXX",
        "........#x#.##xXXXXXXXXXXXX#",
        ".......#x#..#xXXuuuuuuuuuuuu",
        "......#x#..#xXXXXXXXXXXXXXXX",
        ".....#x#...#xXXXXXiiXXXXXXXX",
        "....#xx#...#xXuuuuuuuuuuuuuu",
        "....####...#oOOOOOOOOOOOOOOO",
        "...........#nooooooooooooooo",
        "...........#xXuuuuuuuuuuuuuu",
        "...........#xXXXXXXXXXXXXXXX",
        ".........###xXXXXXXXXXXXXXXX",
        "........#x#.#xXuuuuuuuuuuuuu",
        ".......#x#...#xXXXXXXXXXXXXX",
        "......#x#.....#xxXXXXXXXXXXX",
        ".....#x#.......#xxxxxxxxxxxx",
        "....#x#.........############",
        "...#x#......................",
        "..#xx#......................",
        ".#xxx#......................",
        ".#####......................",
    });
}

// Where the two turns of rope are tied off, ends hanging.
Picture knot()
{
    return drawing({
        ".####.",
        "#OooO#",
        "#oOOo#",
        ".#oo#",
        ".#o##",
        ".#O#o#",
        "..#.#o#",
        ".....#O#",
        "......#",
    });
}

}  // namespace

Picture kingFly()
{
    Picture fly = flyBody();
    stamp(fly, knot(), 26, 27);
    return fly;
}

}  // namespace datagen
