#include <array>

#include "datagen/sprite_art.h"

namespace datagen {

namespace {

// The walking character, 20x28: a big head over a small body, feet on the
// bottom rows, so that drawn 10 pixels above its tile it stands on the tile.
constexpr int kHipRow = 21;     // legs are drawn from here down
constexpr int kShoulderRow = 15;  // the side view's body starts here

Picture frontUpper()
{
    return symmetricDrawing({
        "..........",
        "......####",
        "....##hHHH",
        "...#hHHHjj",
        "..#hHHHjjH",
        "..#hHHHHHH",
        "..#hHHHHHH",
        "..#hHHhHHH",
        "..#hhHShHS",
        "..#hhSSSSS",
        "..#hSSKSSS",
        "..#hSSKSSS",
        "..#hPSSSSS",
        "...#sSSSSS",
        "....##ssSS",
        "...##rReRs",
        "..#rRReRRR",
        "..#rR#RRRR",
        "..#rR#eRRR",
        "..#sS#NNNY",
        "..#ss#RRRR",
    });
}

Picture backUpper()
{
    return symmetricDrawing({
        "..........",
        "......####",
        "....##hHHH",
        "...#hHHHHH",
        "..#hHHHjjH",
        "..#hHHjjHH",
        "..#hHHHHHH",
        "..#hHHHHHH",
        "..#hHHHHHH",
        "..#hHHHHHH",
        "..#hhHHHHH",
        "..#hhHHhHH",
        "..#shhHHhH",
        "...#hhhhhh",
        "....##sSSS",
        "...##rRRRR",
        "..#rRRRRRR",
        "..#rR#RRRR",
        "..#rR#RRRR",
        "..#sS#NNNN",
        "..#ss#RRRR",
    });
}

Picture legsTogether()
{
    return symmetricDrawing({
        "...##rRRRR",
        "....#nNNNN",
        "....#nNN##",
        "....#nNN#.",
        "....#nNN#.",
        "...#nnnn#.",
        "...#####..",
    });
}

// The left leg forward, the right one lifted off the ground.
Picture legsStriding()
{
    return drawing({
        "...##rRRRRRRRRr##...",
        "....#nNNNNNNNNn#....",
        "....#nNN####NNn#....",
        "....#nNN#..#nnn#....",
        "....#nNN#..#####....",
        "...#nnnn#...........",
        "...#####............",
    });
}

Picture sideHead()
{
    return drawing({
        "....................",
        "......######........",
        "....##hHHHHH##......",
        "...#hHHHHHjjHH##....",
        "..#hHHHHHjjHHHHH#...",
        "..#hHHHHHHHHHHHHH#..",
        "..#hHHHHHHHHHHHHH#..",
        "..#hHHHHHHHHHHHhHH#.",
        "..#hhHHHHHHHHhHShH#.",
        "..#hhHHHHHHhSSSSSh#.",
        "..#hhHHHHsShSSSKSS#.",
        "..#hhHHHHSshSSSKSSl#",
        "...#hhHHHhhSSSSSSS#.",
        "...#hhhHHhSSPSSSS#..",
        "....##hhhhsSSSSs##..",
    });
}

Picture sideBodyStanding()
{
    return drawing({
        ".....#rRRRRRRe##....",
        "....#rRR#rReRR#.....",
        "....#rRR#rReRR#.....",
        "....#rRR#rReRR#.....",
        "....#nNN#rReYN#.....",
        "....#rRR#sSsRR#.....",
        ".....##r#ss#R##.....",
        "......#nNNNNn#......",
        "......#nNNNNn#......",
        "......#nNNNNn#......",
        "......#nNNNNn#......",
        "......#nnnnnnn#.....",
        "......#########.....",
    });
}

// Near arm swung forward, near leg behind.
Picture sideBodyStriding()
{
    return drawing({
        ".....#rRRRRRRe##....",
        "....#rRRRRRRR#......",
        "....#rRRRrRRR##.....",
        "....#rRRRRrReR#.....",
        "....#nNNNYNrRR##....",
        "....#rRRRRR#sSs#....",
        ".....##rRRRR#ss#....",
        "......#nNNNNn##.....",
        ".....#nNN##NNn#.....",
        "....#nNN#..#NNn#....",
        "...#nnN#....#NNn#...",
        "..#nnnn#....#nnnn#..",
        "..######....######..",
    });
}

// Near arm swung back, near leg ahead.
Picture sideBodyStridingOther()
{
    return drawing({
        ".....#rRRRRRRe##....",
        ".....#rRRRRRRR#.....",
        "....##RRRRRRRR#.....",
        "...#rR#RReRRRR#.....",
        "...#rR#NNNYNNN#.....",
        "...#sS#RRRRRRR#.....",
        "....#s#rRRRRR##.....",
        "......#nNNNNn#......",
        ".....#nnn##NNn#.....",
        "....#nnn#..#NNn#....",
        "...#nnn#....#NNn#...",
        "..#nnnn#....#nnnn#..",
        "..######....######..",
    });
}

Picture frame(const Picture& upper, int lowerRow, const Picture& lower)
{
    Picture picture(20, 28);
    stamp(picture, upper, 0, 0);
    stamp(picture, lower, 0, lowerRow);
    return picture;
}

}  // namespace

std::array<Picture, 12> walkerFrames()
{
    const Picture front = frontUpper();
    const Picture back = backUpper();
    const Picture frontStriding = frame(front, kHipRow, legsStriding());
    const Picture backStriding = frame(back, kHipRow, mirrored(legsStriding()));
    const Picture right = frame(sideHead(), kShoulderRow, sideBodyStanding());
    const Picture rightStriding = frame(sideHead(), kShoulderRow, sideBodyStriding());
    const Picture rightStridingOther = frame(sideHead(), kShoulderRow, sideBodyStridingOther());
    return {
        frame(front, kHipRow, legsTogether()), frontStriding, mirrored(frontStriding),
        frame(back, kHipRow, legsTogether()), backStriding, mirrored(backStriding),
        mirrored(right), mirrored(rightStriding), mirrored(rightStridingOther),
        right, rightStriding, rightStridingOther,
    };
}

}  // namespace datagen
