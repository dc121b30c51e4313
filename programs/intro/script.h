// What the wanderers say: 33 lines, a group for each wanderer, shown in
// order at x 16 in the text band, wanderer 1's at y 180 and the others' at
// y 176. Team 꼬마별, as brawl credits it: 한가람 programs, 나한별 and
// 윤다솜 draw, and 윤다솜 writes the scenario.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "demobase/johab.h"

inline constexpr int kScriptLines = 33;

inline constexpr std::array<std::span<const std::uint8_t>, kScriptLines> script{
    // Wanderer 1: the programmer.
    johab::text<"안녕하세요! 꼬마별 프로그래머 한가람입니다.">,
    johab::text<"이 데모에 버그가 있다면 전부 제 탓입니다.">,
    // Wanderer 2: an artist, and how to reach the team.
    johab::text<"저는 그림 담당 나한별이에요. 반가워요!">,
    johab::text<"궁금한 건 언제든 편지 주세요. 답장은 느려요.">,
    // Wanderer 3: and then the third member.
    johab::text<"그리고...">,
    johab::text<"윤다솜은 그림도 그리고 시나리오도 써요.">,
    // Wanderer 4: what the team wants to make.
    johab::text<"우리 꼬마별은 밤새워 해도 아깝지 않은">,
    johab::text<"재미있는 게임을 만들고 싶답니다.">,
    // Wanderer 5: the team's name, and whom to ask.
    johab::text<"우리 팀 이름은 '꼬마별'이에요.">,
    johab::text<"자세한 건 한가람 씨한테 물어보세요.">,
    // Wanderer 6: the next work and its title.
    johab::text<"다음 작품은 롤플레잉 게임이랍니다.">,
    johab::text<"제목은 별빛 용사 ???... 아직 미정!">,
    // Wanderer 7: about the programmer.
    johab::text<"한가람 씨는 버그를 기능이라고 우겨요.">,
    johab::text<"밤에는 코딩, 낮에는 잠만 자요.">,
    // Wanderer 8: the games the team likes.
    johab::text<"우리는 롤플레잉이랑 격투 게임,">,
    johab::text<"그리고 머리 아픈 퍼즐 게임을 좋아해요.">,
    // Wanderer 9: about 윤다솜.
    johab::text<"윤다솜 씨는 시나리오를 쓰다가 잠들어요.">,
    johab::text<"그래도 그림은 제일 잘 그려요. 진짜로.">,
    // Wanderer 10: the team so far.
    johab::text<"꼬마별은 작년 여름 PC 통신에서 모였어요.">,
    johab::text<"지금까지 만든 건 이 데모 몇 개뿐이에요.">,
    // Wanderer 11: the plans.
    johab::text<"올해 안에 게임 하나는 꼭 끝낼 거예요.">,
    johab::text<"물론 작년에도 그렇게 말했지만요.">,
    // Wanderer 12: why there is no music.
    johab::text<"음악 담당이 아직 없어서 이 데모에는">,
    johab::text<"소리가 하나도 안 나요. 죄송해요.">,
    // Wanderer 13: how the demos were made.
    johab::text<"이 데모들은 시험 기간에 몰래 만들었어요.">,
    johab::text<"그림은 마우스로 한 점 한 점 찍었고,">,
    johab::text<"코드는 밤마다 386에서 컴파일했죠.">,
    johab::text<"그래서 여기저기 엉성한 데가 많아요.">,
    johab::text<"너그러운 마음으로 봐 주세요. 꾸벅.">,
    // Wanderer 14: music.
    johab::text<"음악을 만들 줄 아는 분이 계시면">,
    johab::text<"꼬마별에 꼭 좀 들어와 주세요!">,
    // Wanderer 15: why the programs come out as they are.
    johab::text<"더 다듬고 싶었지만 그러다간 영영 못 낼 것 같아서">,
    johab::text<"그냥 이대로 내놓습니다. 헤헤.">,
};

// Wanderer i's lines: script[first .. first + count - 1], drawn at y.
struct LineGroup {
    int first;
    int count;
    std::int16_t y;
};

// Indexed by wanderer number; entry 0 (the user's character) is unused.
inline constexpr std::array<LineGroup, 16> lineGroups{{
    {0, 0, 0},
    {0, 2, 180},  {2, 2, 176},  {4, 2, 176},  {6, 2, 176},  {8, 2, 176},
    {10, 2, 176}, {12, 2, 176}, {14, 2, 176}, {16, 2, 176}, {18, 2, 176},
    {20, 2, 176}, {22, 2, 176}, {24, 5, 176}, {29, 2, 176}, {31, 2, 176},
}};
