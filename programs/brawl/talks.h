// The interrogation, line by line: 48 lines, six per turn. Line tk belongs to
// turn tk / 6 + 1 as its slot tk % 6 + 1; the odd slots are the fighter's
// (drawn at x 170), the even ones the captive's (drawn at x 25).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "demobase/johab.h"

inline constexpr int kTalkLines = 48;

inline constexpr std::array<std::span<const std::uint8_t>, kTalkLines> talks{
    // Turn 1, fighter 1.
    johab::text<"넌 누구냐?">,
    johab::text<"모른다">,
    johab::text<"아쭈">,
    johab::text<"으윽">,
    johab::text<"넌 누구냐?">,
    johab::text<"왕파리">,
    // Turn 2, fighter 2.
    johab::text<"누가 널 만들었냐?">,
    johab::text<"몰러 몰른다니까!!">,
    johab::text<"이게">,
    johab::text<"아이구">,
    johab::text<"말해!">,
    johab::text<"꼬마별 팀이 만들었다">,
    // Turn 3, fighter 3.
    johab::text<"그 팀 프로그래머 누구냐?">,
    johab::text<"잘 생각이 안나는데">,
    johab::text<"이게 얼마나 맞을라구">,
    johab::text<"엌">,
    johab::text<"말해 어서!">,
    johab::text<"한가람 씨다!">,
    // Turn 4, fighter 4.
    johab::text<"그림 누가 그리냐?">,
    johab::text<"나한별이랑 윤다솜">,
    johab::text<"그림 참 그지네">,
    johab::text<"하지만 프로그램도 그지야">,
    johab::text<"그건 그래">,
    johab::text<"마저">,
    // Turn 5, fighter 1.
    johab::text<"시나리오는?">,
    johab::text<"있긴있지">,
    johab::text<"말해!">,
    johab::text<"허어엌">,
    johab::text<"누구야?">,
    johab::text<"윤다솜">,
    // Turn 6, fighter 2.
    johab::text<"걔내 맨날 뭐하냐?">,
    johab::text<"몰라">,
    johab::text<"그래도 정신을 못차려?">,
    johab::text<"히익">,
    johab::text<"뭐하냐고!">,
    johab::text<"맨날 모이면 xx실만가. 됐냐?">,
    // Turn 7, fighter 3.
    johab::text<"맨날 노니 데모가 개판이지">,
    johab::text<"그래도 이걸 보는분이 계신데">,
    johab::text<"주제에...">,
    johab::text<"그만좀 때렷!!!">,
    johab::text<"이게">,
    johab::text<"내가 동네 북이냐">,
    // Turn 8, fighter 4.
    johab::text<"게임은 언제 나오냐?">,
    johab::text<"몰러">,
    johab::text<"말하라면 할것이지">,
    johab::text<"이익">,
    johab::text<"말해!">,
    johab::text<"최소한 1년 6개월 후. 됐냐?">,
};
