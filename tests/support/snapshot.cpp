#include "support/snapshot.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>

#include "platform/machine/text_font.h"
#include "platform/png.h"

std::vector<std::uint8_t> readSnapshot(const std::filesystem::path& path)
{
    platform::RgbPicture picture = platform::readPng(path.string());
    if (picture.width != 320 || picture.height != 200) return {};
    return std::move(picture.rgb);
}

std::array<std::uint8_t, 3> rgbOfIndexZero()
{
    std::ifstream pal(std::filesystem::path(DEMO_DATA_DIR) / "kav.pal", std::ios::binary);
    std::array<std::uint8_t, 3> rgb{};
    for (auto& c : rgb) {
        const auto v = static_cast<std::uint8_t>(pal.get() >> 2);
        c = static_cast<std::uint8_t>(v << 2 | v >> 4);
    }
    return rgb;
}

namespace {

constexpr int kCellHeight = 16;
constexpr int kCellDots = 9;  // the glyph's 8, then the ninth
constexpr std::size_t kCursorLines[] = {13, 14};

using Cell = std::array<std::uint8_t, kCellHeight>;

bool isCursorLine(std::size_t line) { return std::ranges::find(kCursorLines, line) != std::end(kCursorLines); }

// The character whose glyph the cell shows, printable ASCII before the rest.
std::optional<char> characterOf(const Cell& cell)
{
    const bool cursor = std::ranges::all_of(kCursorLines, [&](std::size_t l) { return cell[l] == 0xFF; });
    auto matches = [&](int c) {
        for (std::size_t line = 0; line < cell.size(); ++line) {
            if (cursor && isCursorLine(line)) continue;
            if (platform::kTextFont[static_cast<std::size_t>(c) * kCellHeight + line] != cell[line]) return false;
        }
        return true;
    };
    for (int c = 0x20; c < 0x7F; ++c)
        if (matches(c)) return static_cast<char>(c);
    for (int c = 0; c < 256; ++c)
        if (matches(c)) return static_cast<char>(c);
    return std::nullopt;
}

}  // namespace

std::vector<std::string> textOnScreen(std::span<const std::uint8_t> rgb)
{
    constexpr int kWidth = platform::kTextFrameWidth;
    std::vector<std::string> rows;
    if (rgb.size() != static_cast<std::size_t>(kWidth * platform::kTextFrameHeight * 3)) return rows;
    for (int row = 0; row < platform::kTextRows; ++row) {
        std::string text;
        for (int column = 0; column < platform::kTextColumns; ++column) {
            Cell cell{};
            for (int line = 0; line < kCellHeight; ++line)
                for (int bit = 0; bit < 8; ++bit) {
                    const auto at = static_cast<std::size_t>(((row * kCellHeight + line) * kWidth + column * kCellDots + bit) * 3);
                    if (rgb[at] || rgb[at + 1] || rgb[at + 2]) cell[static_cast<std::size_t>(line)] |= static_cast<std::uint8_t>(0x80 >> bit);
                }
            text += characterOf(cell).value_or('?');
        }
        text.erase(text.find_last_not_of(' ') + 1);
        rows.push_back(text);
    }
    return rows;
}

std::vector<std::string> readTextScreen(const std::filesystem::path& path)
{
    const platform::RgbPicture picture = platform::readPng(path.string());
    if (picture.width != platform::kTextFrameWidth || picture.height != platform::kTextFrameHeight) return {};
    return textOnScreen(picture.rgb);
}

bool showsLine(const std::vector<std::string>& screen, const std::string& line)
{
    return std::ranges::find(screen, line) != screen.end();
}

std::string screenText(const std::vector<std::string>& screen)
{
    std::string text;
    for (const std::string& row : screen) {
        text += row;
        if (row.size() < static_cast<std::size_t>(platform::kTextColumns)) text += '\n';
    }
    return text;
}
