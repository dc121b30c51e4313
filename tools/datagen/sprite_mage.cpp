#include "datagen/sprite_art.h"

namespace datagen {

namespace {

// An old wizard in a violet robe and pointed hat, with a crystal staff.

// Hat, beard and robe; the staff arm is drawn by each pose.
Picture body()
{
    return drawing({
        "..............###.....",
        ".............#mU#.....",
        "............#mUu#.....",
        "...........#mUu#......",
        "..........#mUUu#......",
        ".........#mUUUu#......",
        "........#mMUUUu#......",
        ".......#mMmUUUUu#.....",
        "......#mMmUUUUUUu#....",
        ".....#YYzYYYYYYYYy#...",
        "...##mmUUUUUUUUUUUu##.",
        "..#mMmUUUUUUUUUUUUUUu#",
        "...###SSSSSS#IIiuuu##.",
        "....#SSSSSS#IIIIii#...",
        "....#SKSSSS#IiIIii#...",
        "....#SKSSSs#IIIii#....",
        "...#lSSSSss#iIIi#.....",
        "...#WWWWWWWWIIIi#.....",
        "....#WWWWWWWIIii#.....",
        "....#IWWWWWWIIi#u#....",
        ".....#IWWWWIIi#Uu#....",
        ".....#UIWWWIi#UUu#....",
        "....#mUUIWWI#UUUu#....",
        "....#mUUUIIUUUUUu#....",
        "....#mUUUUUUUUUUu#....",
        "....#YYYYYYYYYYYy#....",
        "....#mUUUUUUUUUUu#....",
        "...#mMUUUUUUUUUUUu#...",
        "...#mUUUUUUUUUUUUu#...",
        "...#mUUUUUUUUUUUUu#...",
        "..#mMUUUUUUUUUUUUUu#..",
        "..#mUUUUUUUUUUUUUUu#..",
        "..#mUUUUUUUUUUUUUUu#..",
        ".#YzYYYYYYYYYYYYYYYy#.",
        ".#yyyyyyyyyyyyyyyyyy#.",
        "..##nNN#######nNN##...",
        "..#nnnn#.....#nnnn#...",
        "..######.....######...",
    });
}

// The staff held upright.
Picture staffArm()
{
    return drawing({
        "....##",
        "...#~W#",
        "..#~WT#",
        "..#TTTt#",
        "...#tt#",
        "....##",
        "...#On#",
        "...#On#",
        "...#On#",
        "...#On#",
        "...#On#",
        "...#On#",
        "..##On##",
        ".#mSSSsmU#",
        ".#mSSSsUUu#",
        "..#mOnUUUu#",
        "..#mOnUUUu#",
        "...#On#Uu#",
        "...#On####",
        "...#On#",
        "...#On#",
        "...#On#",
        "...#On#",
        "...#On#",
        "...#On#",
        "...#On#",
        "...#On#",
        "...#On#",
        "....##",
    });
}

// The crystal flaring as he calls up the spell.
Picture glow()
{
    return drawing({
        ".....M.....",
        ".....M.....",
        "..M..W..M..",
        "...M.W.M...",
        "....M~M....",
        "MMWW~~~WWMM",
        "....M~M....",
        "...M.W.M...",
        "..M..W..M..",
        ".....M.....",
        ".....M.....",
    });
}

// The staff levelled at the captive.
Picture pointingArm()
{
    return drawing({
        "..##",
        ".#~W#",
        "#~WWT#",
        "#TWTt#",
        ".#TTt##",
        "..#t#On#",
        "...##On#",
        ".....#On#",
        "......#On#",
        ".......#On#",
        "........#On#",
        ".........#On#",
        "..........#On##",
        "...........#SSSs#U#",
        "............#SSsUUu#",
        ".............#mUUUu#",
        "..............#mUUu#",
        "...............#On#u#",
        "................#On##",
        ".................#On#",
        "..................#O#",
        "...................#",
    });
}

// The bolt leaving the crystal.
Picture bolt()
{
    return drawing({
        "......MMM..MMM",
        ".MMMWWWWWWWWWW",
        "MWWW~~~~~~~~~~",
        ".MMMWWWWWWWWWW",
        "......MMM..MMM",
    });
}

// What is left of it.
Picture sparks()
{
    return drawing({
        "..M.....",
        ".MWM..M.",
        "..M.......M",
        ".......M.MWM",
        ".M......M.M",
        "MWM..M",
        ".M..MWM",
        ".....M",
    });
}

}  // namespace

FighterFrames mageFrames()
{
    const Picture figure = body();
    const Picture staff = staffArm();
    const Picture pointing = pointingArm();
    return {
        pose(figure, {{staff, -2, 9}}),
        pose(figure, {{staff, -2, 0}, {glow(), -5, -4}}),
        pose(figure, {{pointing, -14, 6}, {bolt(), -28, 7}}),
        pose(figure, {{pointing, -14, 6}, {sparks(), -20, 0}}),
    };
}

}  // namespace datagen
