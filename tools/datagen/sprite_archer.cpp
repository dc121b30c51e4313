#include "datagen/sprite_art.h"

namespace datagen {

namespace {

// An archer in a green hood and leather jerkin, with a longbow.

// Hood, jerkin and legs; bow and arms are drawn by each pose.
Picture body()
{
    return drawing({
        ".........#####.......",
        ".......##GGGGG##.....",
        "......#GfGGGGGGg#....",
        ".....#GfGGGGGGGGg#...",
        "....#GfGGGGGGGGGGg#..",
        "....#GGGGGGGGGGGGg#..",
        "...#fGGhHHHHGGGGGgg#.",
        "...#GGhHHHHhGGGGGgg#.",
        "...#GhSSSSSShGGGGgg#.",
        "...#GSKSSSSShGGGGgg#.",
        "...#GSKSSSSSShGGGgg#.",
        "..#lSSSSSSSSshGGGg#..",
        "...#PSSSSSSshGGGGg#..",
        "...#gSSSSSssGGGGgg#..",
        "....#ggssssGGGGGgg#..",
        "....#oONNNNoGGGGgg#..",
        "...#oOONNNNNoGGGgg#..",
        "...#NOONoNNNNGGGgg#..",
        "...#NONNNoNNNNGggg#..",
        "...#NNNNNNoNNNNgg#...",
        "...#nYYnnnnnnnnn#....",
        "...#GGGGGGGGGGGG#....",
        "...#GGGGGGGGGGGg#....",
        "...#gGGGG##GGGGg#....",
        "....#NNN#..#NNN#.....",
        "....#NON#..#NON#.....",
        "....#NON#..#NON#.....",
        "...#nNON#..#NONN#....",
        "..#nnnnn#..#nnnnn#...",
        "..#######..#######...",
    });
}

// Bow raised, string slack.
Picture bowReady()
{
    return drawing({
        ".....##........",
        "....#ON#.......",
        "...#ON#........",
        "..#ON#i........",
        "..#ON#i........",
        ".#ON#.i........",
        ".#ON#.i........",
        ".#ON#.i........",
        "#ON#..i........",
        "#ON#..i........",
        "#ON#..i........",
        "######i########",
        "#SS#ffiffffffff",
        "#sS#GGiGGGGGGGG",
        "######i########",
        "#ON#..i........",
        ".#ON#.i........",
        ".#ON#.i........",
        ".#ON#.i........",
        "..#ON#i........",
        "..#ON#i........",
        "...#ON#........",
        "....#ON#.......",
        ".....##........",
    });
}

// An arrow on the string, half drawn.
Picture bowHalfDrawn()
{
    return drawing({
        "............##........",
        "...........#ON#.......",
        "..........#ON#........",
        ".........#ON#.i.......",
        ".........#ON#.i.......",
        "........#ON#..i.......",
        "........#ON#...i......",
        "........#ON#...i......",
        ".......#ON#.....i.....",
        ".......#ON#.....i.....",
        "..i....#ON#.....e##...",
        "iINNNNNNNNNNNNNN#SS###",
        "..i....#SS#fffff#sS#ff",
        ".......#sS#GGGGGG##GGG",
        ".......#########i#####",
        ".......#ON#.....i.....",
        "........#ON#...i......",
        "........#ON#...i......",
        "........#ON#...i......",
        ".........#ON#.i.......",
        ".........#ON#.i.......",
        "..........#ON#........",
        "...........#ON#.......",
        "............##........",
    });
}

// Drawn to the cheek.
Picture bowFullyDrawn()
{
    return drawing({
        "............##...........",
        "...........#ON#..........",
        "..........#ON#i..........",
        ".........#ON#..i.........",
        ".........#ON#..i.........",
        "........#ON#....i........",
        "........#ON#.....i.......",
        "........#ON#......i......",
        ".......#ON#........i.....",
        ".......#ON#.........i....",
        "..i....#ON#.........ie##.",
        "iINNNNNNNNNNNNNNNNNNN#SS#",
        "..i....#SS#ffffffffff#sS#",
        ".......#sS#GGGGGGGGGGi##.",
        ".......#############i#...",
        ".......#ON#........i.....",
        "........#ON#......i......",
        "........#ON#......i......",
        "........#ON#.....i.......",
        ".........#ON#...i........",
        ".........#ON#..i.........",
        "..........#ON#i..........",
        "...........#ON#..........",
        "............##...........",
    });
}

// The arrow gone, the string still shaking.
Picture bowLoosed()
{
    return drawing({
        ".....##........",
        "....#ON#.......",
        "...#ON#........",
        "..#ON#i........",
        "..#ON#i........",
        ".#ON#.i........",
        ".#ON#.i.I......",
        ".#ON#.i.I......",
        "#ON#..i........",
        "#ON#..i........",
        "#ON#..i........",
        "######i##I#####",
        "#SS#ffiffIfffff",
        "#sS#GGiGGGGGGGG",
        "######i########",
        "#ON#..i........",
        ".#ON#.i........",
        ".#ON#.i.I......",
        ".#ON#.i.I......",
        "..#ON#i........",
        "..#ON#i........",
        "...#ON#........",
        "....#ON#.......",
        ".....##........",
    });
}

}  // namespace

FighterFrames archerFrames()
{
    const Picture figure = body();
    return {
        pose(figure, {{bowReady(), -9, 4}}),
        pose(figure, {{bowHalfDrawn(), -16, 4}}),
        pose(figure, {{bowFullyDrawn(), -16, 4}}),
        pose(figure, {{bowLoosed(), -9, 4}}),
    };
}

}  // namespace datagen
