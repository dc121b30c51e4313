#include "platform/batch.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

namespace kavdemo {

namespace {

constexpr char kEndOfFile = '\x1A';  // DOS editors ended a text file with Ctrl+Z

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string lowerCase(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return out;
}

std::vector<std::string_view> wordsOf(std::string_view s)
{
    std::vector<std::string_view> words;
    for (;;) {
        s = trimmed(s);
        if (s.empty()) return words;
        const auto end = std::find_if(s.begin(), s.end(), isBlank);
        const auto length = static_cast<std::size_t>(end - s.begin());
        words.push_back(s.substr(0, length));
        s.remove_prefix(length);
    }
}

// A program is named by one plain word, never a path, so a batch file can
// start only the show's own programs.
bool isProgramName(std::string_view word)
{
    return std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

[[noreturn]] void fail(int line, const std::string& what)
{
    throw BatchError("line " + std::to_string(line) + ": " + what);
}

Statement parseIf(int line, std::span<const std::string_view> words)
{
    Statement s{Command::IfErrorlevel, line, {}};
    std::size_t i = 1;
    if (i < words.size() && lowerCase(words[i]) == "not") {
        s.negated = true;
        ++i;
    }
    const bool shaped = words.size() == i + 4 && lowerCase(words[i]) == "errorlevel"
                        && lowerCase(words[i + 2]) == "goto";
    if (!shaped) fail(line, "only \"if [not] errorlevel N goto LABEL\" is understood");
    const std::string_view number = words[i + 1];
    unsigned level = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), level);
    if (error != std::errc{} || end != number.data() + number.size() || level > 255)
        fail(line, "errorlevel needs a number from 0 to 255, not \"" + std::string(number) + "\"");
    s.level = static_cast<std::uint8_t>(level);
    s.word = lowerCase(words[i + 3]);
    return s;
}

// The statement on one line, or none for a blank line or a remark.
std::optional<Statement> parseLine(int line, std::string_view text)
{
    text = trimmed(text);
    if (text.empty()) return std::nullopt;
    if (text.front() == ':') {
        const auto words = wordsOf(text.substr(1));
        if (words.empty()) fail(line, "a label needs a name after the ':'");
        return Statement{Command::Label, line, lowerCase(words[0])};
    }
    const std::string lower = lowerCase(text);
    if (lower.starts_with("echo.")) return Statement{Command::Echo, line, std::string(text.substr(5))};
    const auto words = wordsOf(text);
    const std::string command = lowerCase(words[0]);
    if (command == "rem") return std::nullopt;
    if (command == "echo") {
        // DOS drops the one blank after the command and keeps the rest as it is.
        return Statement{Command::Echo, line, words.size() > 1 ? std::string(text.substr(5)) : std::string()};
    }
    if (command == "cls" || command == "pause") {
        if (words.size() > 1) fail(line, "\"" + command + "\" takes nothing after it");
        return Statement{command == "cls" ? Command::Cls : Command::Pause, line, {}};
    }
    if (command == "goto") {
        if (words.size() != 2) fail(line, "\"goto\" needs one label");
        return Statement{Command::Goto, line, lowerCase(words[1])};
    }
    if (command == "if") return parseIf(line, words);
    if (!isProgramName(command))
        fail(line, "\"" + std::string(words[0]) + "\" is not a command or a program name");
    if (words.size() > 1) fail(line, "the programs take no arguments: \"" + std::string(text) + "\"");
    return Statement{Command::Run, line, command};
}

}  // namespace

std::vector<Statement> parseBatch(std::string_view text)
{
    text = text.substr(0, text.find(kEndOfFile));
    std::vector<Statement> batch;
    int line = 1;
    for (std::size_t start = 0; start <= text.size(); ++line) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (auto s = parseLine(line, text.substr(start, end - start))) batch.push_back(*s);
        start = end + 1;
    }
    std::map<std::string, int> labels;
    for (const Statement& s : batch)
        if (s.command == Command::Label && !labels.emplace(s.word, s.line).second)
            fail(s.line, "the label \":" + s.word + "\" is already on line " + std::to_string(labels[s.word]));
    for (const Statement& s : batch)
        if ((s.command == Command::Goto || s.command == Command::IfErrorlevel) && !labels.contains(s.word))
            fail(s.line, "no label \":" + s.word + "\" in the file");
    return batch;
}

bool stopsTheShow(int status) { return status == 130 || status == 124; }

void checkPrograms(std::span<const Statement> batch, const Computer& computer)
{
    for (const Statement& s : batch)
        if (s.command == Command::Run && !computer.hasProgram(s.word))
            fail(s.line, "no program \"" + s.word + "\"");
}

BatchEnd runBatch(std::span<const Statement> batch, Computer& computer)
{
    checkPrograms(batch, computer);
    const auto labelAt = [&](const std::string& label) {
        return static_cast<std::size_t>(std::find_if(batch.begin(), batch.end(), [&](const Statement& s) {
                                            return s.command == Command::Label && s.word == label;
                                        })
                                        - batch.begin());
    };
    int errorlevel = 0;
    for (std::size_t next = 0; next < batch.size();) {
        const Statement& s = batch[next++];
        switch (s.command) {
        case Command::Run:
            errorlevel = computer.run(s.word);
            if (stopsTheShow(errorlevel)) return {true, errorlevel};
            break;
        case Command::Label: break;
        case Command::Goto: next = labelAt(s.word); break;
        case Command::IfErrorlevel:
            if ((errorlevel >= s.level) != s.negated) next = labelAt(s.word);
            break;
        case Command::Echo: computer.print(s.word); break;
        case Command::Cls: computer.clear(); break;
        case Command::Pause: computer.pause(); break;
        }
    }
    return {false, errorlevel};
}

}  // namespace kavdemo
