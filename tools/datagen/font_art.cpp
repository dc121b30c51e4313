#include "datagen/font_art.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "datagen/source_file.h"

namespace datagen {

namespace {

struct Shape {
    std::vector<std::string> rows;
    int line;
};

struct ShapeGroup {
    int width = 0;
    int height = 0;
    std::map<char32_t, Shape> shapes;
};

struct Placement {
    std::string group;
    int set = 0;
    int left = 0;
    int top = 0;
    std::vector<std::string> shapeGroups;
    int line = 0;
};

struct Source {
    std::filesystem::path file;
    std::vector<std::string> lines;
    int glyphWidth = 0;
    int glyphHeight = 0;
    std::vector<Placement> placements;
    std::map<std::string, ShapeGroup> groups;

    std::invalid_argument broken(int line, const std::string& rule, int column = 0) const
    {
        return std::invalid_argument(file.string() + ":" + std::to_string(line) +
                                     (column > 0 ? ":" + std::to_string(column) : "") + ": " + rule);
    }
};

std::size_t utf8Length(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

bool isNote(const std::string& line) { return line.empty() || line == "#" || line.starts_with("# "); }

// "WxH" with both in 1..limit.
bool parseSize(const std::string& word, int& width, int& height)
{
    std::istringstream in(word);
    char times = 0;
    std::string rest;
    return in >> width >> times >> height && times == 'x' && !(in >> rest) && width > 0 && height > 0;
}

// "'c'" (one character) or "U+XXXX".
std::optional<char32_t> parseLabel(const std::string& line)
{
    if (line.size() == 6 && line.starts_with("U+") &&
        line.find_first_not_of("0123456789ABCDEFabcdef", 2) == std::string::npos)
        return static_cast<char32_t>(std::stoul(line.substr(2), nullptr, 16));
    if (line.size() < 3 || line.front() != '\'' || line.back() != '\'') return std::nullopt;
    const std::vector<char32_t> inside = codePoints(line.substr(1, line.size() - 2));
    if (inside.size() != 1) return std::nullopt;
    return inside.front();
}

std::string labelText(char32_t c)
{
    if (c < 0x21 || c == 0x7F) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
        return hex;
    }
    std::string text;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return "'" + text + "'";
}

// The shapes after a "shapes" line, up to the next line that is neither a
// note nor a shape; returns the index of that line.
std::size_t readShapes(Source& source, std::size_t at, ShapeGroup& group, const std::string& name)
{
    while (at < source.lines.size()) {
        const std::string& line = source.lines[at];
        const int lineNumber = static_cast<int>(at) + 1;
        if (isNote(line)) {
            ++at;
            continue;
        }
        const std::optional<char32_t> label = parseLabel(line);
        if (!label) return at;
        if (group.shapes.contains(*label))
            throw source.broken(lineNumber, labelText(*label) + " is drawn twice in the shapes " + name);
        Shape shape{{}, lineNumber};
        for (int r = 0; r < group.height; ++r) {
            const std::size_t rowAt = at + 1 + static_cast<std::size_t>(r);
            const int rowLine = static_cast<int>(rowAt) + 1;
            if (rowAt >= source.lines.size())
                throw source.broken(rowLine - 1, labelText(*label) + " has " + std::to_string(r) + " rows, the shapes " +
                                                     name + " have " + std::to_string(group.height));
            const std::string& row = source.lines[rowAt];
            const std::size_t odd = row.find_first_not_of("#.");
            if (odd != std::string::npos)
                throw source.broken(rowLine, std::string("'") + row[odd] + "' is neither ink '#' nor blank '.'",
                                    static_cast<int>(odd) + 1);
            if (static_cast<int>(row.size()) != group.width)
                throw source.broken(rowLine, "a row of " + std::to_string(row.size()) + " pixels, the shapes " + name +
                                                 " are " + std::to_string(group.width) + " wide",
                                    static_cast<int>(std::min<std::size_t>(row.size(), group.width)) + 1);
            shape.rows.push_back(row);
        }
        group.shapes.emplace(*label, std::move(shape));
        at += 1 + static_cast<std::size_t>(group.height);
    }
    return at;
}

Source readSource(const std::filesystem::path& file)
{
    Source source;
    source.file = file;
    std::istringstream in(readSourceFile(file));
    for (std::string line; std::getline(in, line);) source.lines.push_back(line);
    std::size_t at = 0;
    while (at < source.lines.size()) {
        const int line = static_cast<int>(at) + 1;
        std::istringstream words(source.lines[at]);
        std::string keyword, rest;
        if (isNote(source.lines[at])) {
            ++at;
            continue;
        }
        words >> keyword;
        if (keyword == "glyphs") {
            std::string size;
            if (!(words >> size) || words >> rest || !parseSize(size, source.glyphWidth, source.glyphHeight))
                throw source.broken(line, "a glyphs line is: glyphs WIDTHxHEIGHT");
            ++at;
        } else if (keyword == "set") {
            Placement p;
            p.line = line;
            std::string atWord, where;
            char comma = 0;
            if (!(words >> p.group >> p.set >> atWord >> where) || atWord != "at" ||
                !(std::istringstream(where) >> p.left >> comma >> p.top) || comma != ',')
                throw source.broken(line, "a set line is: set GROUP NUMBER at X,Y SHAPES...");
            for (std::string shapes; words >> shapes;) p.shapeGroups.push_back(shapes);
            if (p.shapeGroups.empty()) throw source.broken(line, "a set line is: set GROUP NUMBER at X,Y SHAPES...");
            source.placements.push_back(std::move(p));
            ++at;
        } else if (keyword == "shapes") {
            std::string name, size;
            ShapeGroup group;
            if (!(words >> name >> size) || words >> rest || !parseSize(size, group.width, group.height))
                throw source.broken(line, "a shapes line is: shapes NAME WIDTHxHEIGHT");
            if (source.groups.contains(name)) throw source.broken(line, "the shapes " + name + " are given twice");
            at = readShapes(source, at + 1, group, name);
            source.groups.emplace(name, std::move(group));
        } else {
            throw source.broken(line, "'" + source.lines[at] + "' is not a glyphs, set or shapes line, a shape or a note");
        }
    }
    return source;
}

void stamp(std::span<std::uint8_t> glyph, int rowBytes, const Shape& shape, int left, int top)
{
    for (std::size_t r = 0; r < shape.rows.size(); ++r)
        for (std::size_t c = 0; c < shape.rows[r].size(); ++c) {
            if (shape.rows[r][c] != '#') continue;
            const int x = left + static_cast<int>(c);
            const int y = top + static_cast<int>(r);
            glyph[static_cast<std::size_t>(rowBytes * y + x / 8)] |= static_cast<std::uint8_t>(0x80 >> x % 8);
        }
}

}  // namespace

std::vector<char32_t> codePoints(std::string_view utf8)
{
    std::vector<char32_t> points;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = utf8Length(lead);
        char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (std::size_t i = 1; i < length && at + i < utf8.size(); ++i)
            c = c << 6 | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
        points.push_back(c);
        at += length;
    }
    return points;
}

std::vector<std::uint8_t> drawFont(const std::filesystem::path& file, const FontLayout& layout)
{
    const Source source = readSource(file);
    if (source.glyphWidth != layout.glyphWidth || source.glyphHeight != layout.glyphHeight)
        throw source.broken(1, "the glyphs of this font are " + std::to_string(layout.glyphWidth) + "x" +
                                   std::to_string(layout.glyphHeight) + ", given in a glyphs line");
    const int rowBytes = (layout.glyphWidth + 7) / 8;
    const int glyphBytes = rowBytes * layout.glyphHeight;
    std::vector<std::uint8_t> image(static_cast<std::size_t>(layout.imageBytes));
    std::map<std::pair<std::string, int>, int> placedAt;
    for (const Placement& p : source.placements) {
        const auto group = std::find_if(layout.groups.begin(), layout.groups.end(),
                                        [&](const FontGroup& g) { return g.name == p.group; });
        if (group == layout.groups.end()) throw source.broken(p.line, "this font has no group " + p.group);
        if (p.set < 0 || p.set >= group->sets)
            throw source.broken(p.line, "set " + std::to_string(p.set) + ", the group " + p.group + " has sets 0.." +
                                            std::to_string(group->sets - 1));
        const auto [given, fresh] = placedAt.emplace(std::pair{p.group, p.set}, p.line);
        if (!fresh)
            throw source.broken(p.line, "set " + p.group + " " + std::to_string(p.set) + " was given at line " +
                                            std::to_string(given->second));
        for (const std::string& name : p.shapeGroups) {
            const auto shapes = source.groups.find(name);
            if (shapes == source.groups.end()) throw source.broken(p.line, "no shapes " + name + " are drawn");
            const ShapeGroup& g = shapes->second;
            if (p.left < 0 || p.top < 0 || p.left + g.width > layout.glyphWidth || p.top + g.height > layout.glyphHeight)
                throw source.broken(p.line, "the shapes " + name + " (" + std::to_string(g.width) + "x" +
                                                std::to_string(g.height) + ") at " + std::to_string(p.left) + "," +
                                                std::to_string(p.top) + " reach outside the " +
                                                std::to_string(layout.glyphWidth) + "x" +
                                                std::to_string(layout.glyphHeight) + " glyph");
        }
        const int setBytes = glyphBytes * (group->firstGlyph + static_cast<int>(group->labels.size()));
        if (group->firstByte + setBytes * group->sets > layout.imageBytes)
            throw std::logic_error("the font's group " + group->name + " does not fit its image");
        for (std::size_t i = 0; i < group->labels.size(); ++i) {
            const Shape* shape = nullptr;
            for (const std::string& name : p.shapeGroups) {
                const auto& shapes = source.groups.at(name).shapes;
                if (const auto found = shapes.find(group->labels[i]); found != shapes.end()) {
                    shape = &found->second;
                    break;
                }
            }
            if (shape == nullptr)
                throw source.broken(p.line, "no shape for " + labelText(group->labels[i]) + " in the set's shapes");
            const int start = group->firstByte + setBytes * p.set +
                              glyphBytes * (group->firstGlyph + static_cast<int>(i));
            stamp(std::span(image).subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(glyphBytes)),
                  rowBytes, *shape, p.left, p.top);
        }
    }
    for (const FontGroup& group : layout.groups)
        for (int set = 0; set < group.sets; ++set)
            if (!placedAt.contains({group.name, set}))
                throw source.broken(static_cast<int>(source.lines.size()),
                                    "set " + group.name + " " + std::to_string(set) + " is not given");
    return image;
}

}  // namespace datagen
