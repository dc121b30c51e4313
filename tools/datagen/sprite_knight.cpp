#include "datagen/sprite_art.h"

namespace datagen {

namespace {

// A knight in steel and a blue tabard, sword in hand.

// Head, torso and legs; the sword arm is drawn by each pose.
Picture body()
{
    return drawing({
        "...............###..",
        ".............##cC#..",
        "............#cCCc#..",
        ".......#####cCCcb#..",
        ".....##IIIIi#cbbb#..",
        "....#IIIiiiii#bb#...",
        "...#IIiiiiiiiX##....",
        "..#IIiiiiiiiiiX#....",
        "..#Iiiiiiiiiiiix#...",
        ".#XXXXXXXXiiiiix#...",
        ".#SSlSSSS#XiiiXx#...",
        ".#SKSSSSS#XXiiXx#...",
        ".#SKSSSSs#XXXXxx#...",
        ".#SSSSSss#xXXXx#....",
        "..#PSSSss#xxxx#.....",
        "...##ssss####.......",
        "....#bBBBBcBi#......",
        "....#bBYYBcBii#.....",
        "....#bYzzYBBii#.....",
        "....#bBYYBBcii#.....",
        "....#bBBBBBBcBX#....",
        "....#bBBBBBBBBX#....",
        "....#nNNNoNNNNx#....",
        "...#bBBBBBBBBBb#....",
        "..#bBBBBBBBBBBb#....",
        "..#bBBBB##BBBBb#....",
        "...#xiX#..#XiX#.....",
        "...#xiX#..#XiX#.....",
        "...#xiX#..#XiX#.....",
        "..#xxiX#..#XiXX#....",
        ".#xxxxx#..#xxxxx#...",
        ".#######..#######...",
    });
}

// The sword held up before him.
Picture guardArm()
{
    return drawing({
        "##...............",
        "#I#..............",
        "#WI#.............",
        ".#WI#............",
        "..#WI#...........",
        "...#WI#..........",
        "....#WI#.##......",
        ".....#WI#Y#......",
        "......#WYz#......",
        ".....#YYzYY#.....",
        "....#Y##YNN#####.",
        ".....#..#NIIiiiX#",
        ".......#SSIiiiiX#",
        ".......#SSiiiXXx#",
        "........#sXXXxx#.",
        ".........##xxx#..",
        "...........###...",
    });
}

// The sword raised high.
Picture raisedArm()
{
    return drawing({
        "...##",
        "..#WI#",
        "..#WI#",
        "..#WI#",
        "..#WI#",
        "..#WI#",
        "..#WI#",
        "..#WI#",
        "..#WI#",
        "..#WI#",
        "..#WI#",
        "..#WI#",
        "..#WI#",
        "..#WI#",
        "..#WI#",
        "..#WI#",
        "..#WI#",
        ".#zWIY#",
        "#YYzYYY#",
        ".##NN##",
        "..#NN#",
        ".#SSSS#",
        ".#sSSSi#",
        "..#ssiiX#",
        "...#XiiiX#",
        "....#IIiiX##",
        "....#IIiiiiX#",
        ".....#XiiiiX#",
        "......#xXXx#",
        ".......####",
    });
}

// Arm and sword straight out at the captive.
Picture thrustArm()
{
    return drawing({
        "..................#",
        ".................#Y#",
        ".................#Y#.......####",
        ".#################z##...##IIiiX#",
        "#WWWWWWWWWWWWWWWW#zY#SSS#XIIiiiX#",
        "#IIIIIIIIIIIIIIII#zY#SSSsiiiiiiX#",
        ".#################Y##sss#XiiiiX#",
        ".................#Y#.###..#xXXx#",
        ".................#Y#.......####",
        "..................#",
    });
}

// The sword swept down past him ...
Picture sweptArm()
{
    return drawing({
        ".................######",
        "...............##iIIiii#",
        "............###iiIIIiii#",
        ".........#.#SSSiiiiiiii#",
        "........#Y##SNsi#iiiiii#",
        ".........#Y#Nss#.#XXXX#",
        "..........#z###...####",
        ".........#WIY#",
        "........#WI##Y#",
        ".......#WI#..#",
        "......#WI#",
        ".....#WI#",
        "....#WI#",
        "...#WI#",
        "..#WI#",
        ".#WI#",
        "#W#",
    });
}

// ... leaving the white arc of the cut.
Picture slash()
{
    return drawing({
        "........W",
        ".......W",
        "......W",
        ".....W",
        "....WI",
        "...WI",
        "..WI",
        ".WIi",
        ".WIi",
        "WIi",
        "WIi",
        "WIi",
        "WIi",
        "WIi",
        ".WIi",
        ".WIi",
        "..WI",
        "...WI",
        "....WI",
        ".....W",
        "......W",
        ".......W",
        "........W",
    });
}

}  // namespace

FighterFrames knightFrames()
{
    const Picture figure = body();
    return {
        pose(figure, {{guardArm(), -9, 5}}),
        pose(figure, {{raisedArm(), -5, -11}}),
        pose(figure, {{thrustArm(), -24, 13}}),
        pose(figure, {{sweptArm(), -14, 15}, {slash(), -16, 2}}),
    };
}

}  // namespace datagen
