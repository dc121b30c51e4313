#include "datagen/sprite_art.h"

namespace datagen {

namespace {

// A bare-handed brawler: shaven head, red headband, orange jacket.

// Head, torso and legs; the punching arm is drawn by each pose.
Picture body()
{
    return drawing({
        "........######........",
        "......##DDDDDD##......",
        ".....#DDSSDDDDDd#.....",
        "....#DDSSDDDDDDDd#....",
        "....#DDDDDDDDDDDd#....",
        "...#eeeeeeeeeeeeR#....",
        "...#RRRRRRRRRRRRr#ee#.",
        "...#D##DDDDDDDDd##RRr#",
        "...#DKDDDDDDDdDd#r#rr#",
        "...#DKDDDDDDdSSd#.#r#.",
        "..#SDDDDDDDDdSdd#..#..",
        "..#dDDDDDDDDDdd#......",
        "...#ddDDDDDDDDd#......",
        "....#DDDDDDDdd#.......",
        ".....##dddddd##.......",
        "....#aAD#DDdAAa#......",
        "...#aAAADDDAAAAa#.....",
        "...#aAAAAdDAAA*a#.....",
        "...#aAAAAAAAAA*a#.....",
        "...#aAAAAAAAAAAa#.....",
        "...#aAAAAAAAAAAa#.....",
        "...#K#KKKKKKKKKK#.....",
        "...#aAAAAAAAAAAa#.....",
        "...#nNNNNNNNNNNn#.....",
        "..#nNNNNN##NNNNNn#....",
        "..#nNNNN#..#NNNNn#....",
        "..#nNNN#....#NNNn#....",
        "..#nNNN#....#NNNn#....",
        "..#DdD#......#DdD#....",
        ".#DDDd#......#DDDd#...",
        "#DDDDd#......#DDDDd#..",
        "#######......#######..",
    });
}

// Fist up before the face.
Picture guardArm()
{
    return drawing({
        "....###",
        "...#WWI#",
        "..#IWWIi#",
        "..#IIIii#",
        "..#dIiii#",
        "...#DDd#",
        "....#DDd#",
        ".....#DDd#",
        ".....#aAAa#",
        "....#aAAAAa#",
        "....#aAAAAa#",
        ".....#aAAa#",
        "......####",
    });
}

// Fist pulled back to the hip.
Picture chamberedArm()
{
    return drawing({
        "......###",
        "....##aAAa#",
        "...#aAAAAAa#",
        "...#aAAAAAa#",
        "....#DDDDDDDd#",
        ".....#dDDDDD#WW#",
        "......###dD#IWWI#",
        ".........#DIIIii#",
        "..........#IIii#",
        "...........####",
    });
}

// The straight punch.
Picture punchingArm()
{
    return drawing({
        "..............######",
        ".####.#######aAAAAa#",
        "#WWWI#DDDDDDDDaAAAAa#",
        "#IWWIiDDDDDDDdaAAAAa#",
        "#IIIiidddddddd#aAAa#",
        ".#iii#########.####",
        "..###",
    });
}

// The uppercut that follows.
Picture uppercutArm()
{
    return drawing({
        ".###",
        "#WWI#",
        "#IWWIi#",
        "#IIIii#",
        ".#iii#",
        "..#DD#",
        "..#DDd#",
        "...#DDd#",
        "....#DDd#",
        ".....#DDd#",
        "......#DDd#",
        ".......#aAAa#",
        "......#aAAAAa#",
        "......#aAAAAa#",
        ".......#aAAa#",
        "........####",
    });
}

}  // namespace

FighterFrames brawlerFrames()
{
    const Picture figure = body();
    return {
        pose(figure, {{guardArm(), -1, 7}}),
        pose(figure, {{chamberedArm(), 1, 14}}),
        pose(figure, {{punchingArm(), -13, 13}}),
        pose(figure, {{uppercutArm(), -6, 2}}),
    };
}

}  // namespace datagen
