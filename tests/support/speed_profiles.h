// Every speed profile with the name DEMO_SPEED gives it, for tests that
// measure each and read their figures by name.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/speed.h"

inline std::vector<std::pair<std::string_view, platform::SpeedName>> speedProfiles()
{
    std::vector<std::pair<std::string_view, platform::SpeedName>> profiles;
    for (std::size_t i = 0; i < platform::kSpeedNames.size(); ++i)
        profiles.emplace_back(platform::kSpeedNames[i], static_cast<platform::SpeedName>(i));
    return profiles;
}
