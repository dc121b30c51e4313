// DOS directory search: the file system has no case, so neither has the search.
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/cpu.h"
#include "platform/dos.h"

namespace dos {

namespace {

char folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool matches(const char* pattern, const char* name)
{
    for (; *pattern != '\0'; ++pattern, ++name) {
        if (*pattern == '*') {
            for (const char* rest = name;; ++rest) {
                if (matches(pattern + 1, rest)) return true;
                if (*rest == '\0') return false;
            }
        }
        if (*name == '\0' || (*pattern != '?' && folded(*pattern) != folded(*name))) return false;
    }
    return *name == '\0';
}

// The first matching name after `after` (or the first at all), in name order.
int findAfter(ffblk& blk, const std::string& after)
{
    platform::chargeNs(platform::speed().nsPerDosCall);
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(".", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(error) && matches(blk.pattern.c_str(), name.c_str()) && name > after)
            found.push_back(it->path());
    }
    if (found.empty()) return -1;
    const auto first = *std::min_element(found.begin(), found.end());
    blk.ff_name = first.filename().string();
    blk.ff_fsize = static_cast<std::uint32_t>(std::filesystem::file_size(first, error));
    return 0;
}

}  // namespace

int findfirst(const char* pathname, ffblk& blk)
{
    blk.pattern = pathname;
    return findAfter(blk, "");
}

int findnext(ffblk& blk) { return findAfter(blk, blk.ff_name); }

}  // namespace dos
