// --help and --version, answered alike by every tool of the suite; any other
// option is a usage error (EX_USAGE, 64).
#pragma once

#include <sysexits.h>

#include <cstdio>
#include <optional>
#include <string_view>

#include "kavdemos_version.h"

inline constexpr int kUsageStatus = EX_USAGE;

// The status to end with when argv holds an option, else none (run).
inline std::optional<int> answerToolOptions(int argc, char** argv, std::string_view name, std::string_view usage)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word.size() < 2 || word[0] != '-') continue;
        if (word == "--help" || word == "-h") {
            std::printf("%.*s", static_cast<int>(usage.size()), usage.data());
            return 0;
        }
        if (word == "--version") {
            std::printf("%.*s (kavdemos) %s\n", static_cast<int>(name.size()), name.data(), kKavdemosVersion);
            return 0;
        }
        std::fprintf(stderr, "%.*s: unknown option '%.*s'\n%.*s", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(word.size()), word.data(), static_cast<int>(usage.size()), usage.data());
        return kUsageStatus;
    }
    return std::nullopt;
}
