#include "datagen/map_grid.h"

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "datagen/source_file.h"

namespace datagen {

namespace {

// The symbols a written grid gives tiles 0, 1, 2, ...
constexpr std::string_view kTileSymbols = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::invalid_argument ruleBroken(const std::string& source, int line, const std::string& rule, int column = 0)
{
    return std::invalid_argument(source + ":" + std::to_string(line) +
                                 (column > 0 ? ":" + std::to_string(column) : "") + ": " + rule);
}

std::string ruleList(std::span<const std::string_view> rules)
{
    std::string list;
    for (const std::string_view rule : rules) list += (list.empty() ? "" : ", ") + std::string(rule);
    return list;
}

MapKey parseKey(std::istringstream& words, const std::string& source, int line, const MapGridRules& rules,
                const std::string& symbol)
{
    std::string value;
    if (!(words >> value)) throw ruleBroken(source, line, "a key line is: key SYMBOL TILE-or-RULE [note]");
    if (value.find_first_not_of("0123456789") == std::string::npos) {
        const std::size_t tile = value.size() > 3 ? 1000 : std::stoul(value);
        if (tile >= rules.tileCount)
            throw ruleBroken(source, line,
                             "key " + symbol + ": tile " + value + ", the tile set has " +
                                 std::to_string(rules.tileCount) + " (0.." + std::to_string(rules.tileCount - 1) + ")");
        return {static_cast<int>(tile), {}};
    }
    if (std::find(rules.rules.begin(), rules.rules.end(), value) == rules.rules.end())
        throw ruleBroken(source, line,
                         "key " + symbol + ": '" + value + "' is neither a tile number nor a rule of this map" +
                             (rules.rules.empty() ? "" : " (" + ruleList(rules.rules) + ")"));
    return {-1, value};
}

}  // namespace

std::string MapGrid::position(int column, int row) const
{
    return source + ":" + std::to_string(firstRowLine + row) + ":" + std::to_string(column + 1);
}

MapGrid parseMapGrid(std::string_view text, const std::string& source, const MapGridRules& rules)
{
    MapGrid grid;
    grid.source = source;
    std::array<std::optional<MapKey>, 256> keys{};
    std::array<int, 256> keyedAt{};
    bool inRows = false;
    int line = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string row(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        ++line;
        if (!inRows) {
            std::istringstream words(row);
            std::string first, symbol;
            if (!(words >> first) || first == "#") continue;
            if (first == "rows") {
                inRows = true;
                grid.firstRowLine = line + 1;
                continue;
            }
            if (first != "key" || !(words >> symbol) || symbol.size() != 1)
                throw ruleBroken(source, line, "'" + row + "' is not a key line, a note or \"rows\"");
            const auto c = static_cast<unsigned char>(symbol[0]);
            if (keys[c]) throw ruleBroken(source, line, "'" + symbol + "' was keyed at line " + std::to_string(keyedAt[c]));
            keys[c] = parseKey(words, source, line, rules, symbol);
            keyedAt[c] = line;
            continue;
        }
        if (row.empty() && text.empty()) break;
        if (grid.rows > 0 && static_cast<int>(row.size()) != grid.columns)
            throw ruleBroken(source, line,
                             "a row of " + std::to_string(row.size()) + " cells, the rows above have " +
                                 std::to_string(grid.columns),
                             static_cast<int>(std::min<std::size_t>(row.size(), grid.columns)) + 1);
        grid.columns = static_cast<int>(row.size());
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::optional<MapKey>& key = keys[static_cast<unsigned char>(row[c])];
            if (!key) throw ruleBroken(source, line, std::string("'") + row[c] + "' has no key", static_cast<int>(c) + 1);
            grid.cells.push_back(*key);
        }
        ++grid.rows;
    }
    if (!inRows) throw ruleBroken(source, line, "no \"rows\" line before the map's rows");
    if ((rules.columns > 0 && grid.columns != rules.columns) || (rules.rows > 0 && grid.rows != rules.rows))
        throw ruleBroken(source, grid.firstRowLine,
                         std::to_string(grid.columns) + "x" + std::to_string(grid.rows) + " cells, the map is " +
                             std::to_string(rules.columns) + "x" + std::to_string(rules.rows));
    return grid;
}

MapGrid readMapGrid(const std::filesystem::path& file, const MapGridRules& rules)
{
    return parseMapGrid(readSourceFile(file), file.string(), rules);
}

std::vector<std::uint8_t> tilesOf(const MapGrid& grid)
{
    std::vector<std::uint8_t> tiles;
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
            const MapKey& key = grid.at(column, row);
            if (key.tile < 0) throw std::invalid_argument(grid.position(column, row) + ": a rule, not a tile number");
            tiles.push_back(static_cast<std::uint8_t>(key.tile));
        }
    return tiles;
}

std::string mapGridText(int columns, std::span<const std::uint8_t> cells)
{
    std::array<bool, 256> used{};
    for (const std::uint8_t tile : cells) used[tile] = true;
    std::string text = "# one symbol per cell, keyed to its tile number\n";
    for (std::size_t tile = 0; tile < used.size(); ++tile)
        if (used[tile]) text += "key " + std::string(1, kTileSymbols.at(tile)) + " " + std::to_string(tile) + "\n";
    text += "rows\n";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        text += kTileSymbols.at(cells[i]);
        if ((i + 1) % static_cast<std::size_t>(columns) == 0) text += '\n';
    }
    return text;
}

}  // namespace datagen
