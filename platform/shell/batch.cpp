#include "platform/batch.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <memory>

namespace kavdemo {

namespace {

constexpr char kEndOfFile = '\x1A';  // DOS editors ended a text file with Ctrl+Z
constexpr std::size_t kLabelLength = 8;
constexpr std::size_t kMostNestedCalls = 32;
constexpr const char* kSuiteBatch = "kavdemo";
constexpr const char* kBadCommand = "Bad command or file name\n";

bool isBlank(char c) { return c == ' ' || c == '\t'; }
// What ends a command's name: a blank, or one of DOS's other separators.
bool endsAWord(char c) { return isBlank(c) || c == ',' || c == ';' || c == '='; }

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

// The first word of `s` and what follows it (its separator included).
std::pair<std::string_view, std::string_view> firstWord(std::string_view s)
{
    s = trimmed(s);
    const auto end = static_cast<std::size_t>(std::find_if(s.begin(), s.end(), endsAWord) - s.begin());
    return {s.substr(0, end), s.substr(end)};
}

std::vector<std::string> wordsOf(std::string_view s)
{
    std::vector<std::string> words;
    for (;;) {
        const auto [word, rest] = firstWord(s);
        if (!word.empty()) words.emplace_back(word);
        if (rest.empty()) return words;
        s = rest.substr(1);  // past the separator
    }
}

// A label counts by its first eight characters, whatever their case.
std::string labelKey(std::string_view name) { return lowerCase(name.substr(0, kLabelLength)); }

// A batch file as the shell keeps it while it runs: its lines, and where each
// label first stands.
struct Script {
    std::vector<std::string> lines;
    std::map<std::string, std::size_t> labels;
};

std::shared_ptr<const Script> load(std::string_view text)
{
    auto script = std::make_shared<Script>();
    text = text.substr(0, text.find(kEndOfFile));
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        script->lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (std::size_t i = 0; i < script->lines.size(); ++i) {
        const std::string_view line = trimmed(script->lines[i]);
        if (line.starts_with(':')) script->labels.emplace(labelKey(firstWord(line.substr(1)).first), i);
    }
    return script;
}

// The batch file NAME as a command names it: NAME.BAT, or NAME; null for a
// path, or another extension.
std::optional<std::string> batchFileName(std::string_view name)
{
    const std::string lower = lowerCase(name);
    if (lower.ends_with(".bat")) return lower;
    if (lower.find('.') != std::string::npos) return std::nullopt;
    return lower + ".bat";
}

bool isPath(std::string_view name) { return name.find_first_of("\\/:") != std::string_view::npos; }

class Interpreter {
public:
    explicit Interpreter(Computer& computer) : computer_(computer) {}

    BatchEnd play(const std::string& name, std::string_view text, std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), name);
        const auto script = load(text);
        // The file the shell was given is known by its name wherever it lies.
        if (const auto file = batchFileName(std::filesystem::path(name).filename().string())) own_ = {*file, script};
        frames_.push_back({script, 0, std::move(arguments)});
        while (!frames_.empty() && !end_) runFrames(0);
        return end_.value_or(BatchEnd{false, errorlevel_});
    }

private:
    struct Frame {
        std::shared_ptr<const Script> script;
        std::size_t next;
        std::vector<std::string> arguments;  // %0, %1, ...
    };

    // The files above `depth` run to their end (a call's file, to where its
    // caller goes on), unless a stop or a chain to another file comes first.
    void runFrames(std::size_t depth)
    {
        const std::uint64_t chains = chains_;
        while (frames_.size() > depth && !end_ && chains_ == chains) {
            Frame& frame = frames_.back();
            if (frame.next >= frame.script->lines.size()) {
                frames_.pop_back();
                continue;
            }
            if (const auto stop = computer_.betweenLines()) {
                end_ = BatchEnd{true, *stop};
                return;
            }
            const std::string line = frame.script->lines[frame.next++];
            readLine(line);
        }
    }

    void readLine(std::string_view line)
    {
        line = trimmed(line);
        if (line.empty() || line.starts_with(':')) return;  // a label is never a command
        bool quiet = false;
        while (line.starts_with('@')) {
            quiet = true;
            line = trimmed(line.substr(1));
        }
        const std::string command = expand(line);
        if (echo_ && !quiet) computer_.print("\n" + std::string(kPrompt) + command + "\n");
        execute(command);
    }

    // %0..%9, %% and %NAME% replaced, as DOS reads a batch file's line.
    std::string expand(std::string_view line) const
    {
        const std::vector<std::string>& arguments = frames_.back().arguments;
        std::string out;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] != '%') {
                out += line[i];
                continue;
            }
            if (i + 1 == line.size()) break;
            const char next = line[i + 1];
            if (next == '%') {
                out += '%';
                ++i;
            } else if (next >= '0' && next <= '9') {
                if (const auto n = static_cast<std::size_t>(next - '0'); n < arguments.size()) out += arguments[n];
                ++i;
            } else if (const std::size_t close = line.find('%', i + 1); close != std::string_view::npos) {
                i = close;  // an environment variable: the shell has none
            }
        }
        return out;
    }

    void execute(std::string_view command)
    {
        const std::string lower = lowerCase(trimmed(command));
        if (lower.starts_with("echo.")) return computer_.print(std::string(trimmed(command).substr(5)) + "\n");
        const auto [word, rest] = firstWord(command);
        const std::string name = lowerCase(word);
        if (name.empty()) return;
        if (name == "rem") return;
        if (name == "echo") return echo(rest);
        if (name == "goto") return jump(rest);
        if (name == "if") return branch(rest);
        if (name == "for") return loop(rest);
        if (name == "shift") return shift();
        if (name == "call") return call(rest);
        if (name == "cls") return computer_.clear();
        if (name == "pause") return pause();
        if (name == "ver") return computer_.print("\nKavdemos DOS Version 6.22\n\n");
        if (name == "type") return type(rest);
        start(word, rest);
    }

    void echo(std::string_view rest)
    {
        const std::string_view text = rest.empty() ? rest : rest.substr(1);  // the one separator after ECHO
        const std::string word = lowerCase(trimmed(text));
        if (word.empty()) return computer_.print(echo_ ? "ECHO is on\n" : "ECHO is off\n");
        if (word == "on" || word == "off") {
            echo_ = word == "on";
            return;
        }
        computer_.print(std::string(text) + "\n");
    }

    void jump(std::string_view rest)
    {
        std::string_view label = trimmed(rest);
        if (label.starts_with(':')) label.remove_prefix(1);
        const auto& labels = frames_.back().script->labels;
        const auto at = labels.find(labelKey(firstWord(label).first));
        if (at == labels.end()) {
            computer_.print("Label not found\n");
            frames_.pop_back();  // the batch file ends there
            return;
        }
        frames_.back().next = at->second + 1;
    }

    void branch(std::string_view rest)
    {
        auto [word, after] = firstWord(rest);
        const bool negated = lowerCase(word) == "not";
        if (negated) std::tie(word, after) = firstWord(after);
        std::optional<bool> holds;
        std::string_view command;
        const std::string test = lowerCase(word);
        if (test == "errorlevel" || test == "exist") {
            const auto [operand, then] = firstWord(after);
            command = then;
            if (test == "exist") {
                holds = !operand.empty() && !isPath(operand) && computer_.readFile(std::string(operand)).has_value();
            } else {
                unsigned level = 0;
                const auto [end, error] = std::from_chars(operand.data(), operand.data() + operand.size(), level);
                if (error == std::errc{} && end == operand.data() + operand.size())
                    holds = errorlevel_ >= static_cast<int>(level);
            }
        } else if (const std::string_view equals = trimmed(after); equals.starts_with("==")) {
            // A==B: the words on either side, as they stand.
            const auto [right, then] = firstWord(equals.substr(2));
            holds = word == right;
            command = then;
        }
        if (!holds || trimmed(command).empty()) return computer_.print("Syntax error\n");
        if (*holds != negated) execute(command);
    }

    // for %V in (A B ...) do COMMAND
    void loop(std::string_view rest)
    {
        const auto [variable, afterVariable] = firstWord(rest);
        const auto [in, afterIn] = firstWord(afterVariable);
        const std::string_view list = trimmed(afterIn);
        const std::size_t close = list.find(')');
        const bool shaped = variable.size() == 2 && variable[0] == '%' && lowerCase(in) == "in" &&
                            list.starts_with('(') && close != std::string_view::npos;
        if (!shaped) return computer_.print("Syntax error\n");
        const auto [doWord, command] = firstWord(list.substr(close + 1));
        if (lowerCase(doWord) != "do" || trimmed(command).empty()) return computer_.print("Syntax error\n");
        const std::uint64_t chains = chains_;
        for (const std::string& item : wordsOf(list.substr(1, close - 1))) {
            std::string each(trimmed(command));
            for (std::size_t at = 0; (at = each.find(variable, at)) != std::string::npos; at += item.size())
                each.replace(at, variable.size(), item);
            const std::size_t depth = frames_.size();
            execute(each);
            runFrames(depth);  // a call's file runs to its end before the next word
            if (end_ || chains_ != chains) return;
        }
    }

    void shift()
    {
        std::vector<std::string>& arguments = frames_.back().arguments;
        if (!arguments.empty()) arguments.erase(arguments.begin());
    }

    void call(std::string_view rest)
    {
        const auto [word, arguments] = firstWord(rest);
        if (auto script = batchScript(word)) {
            if (frames_.size() == kMostNestedCalls) return computer_.print("Insufficient memory\n");
            frames_.push_back({std::move(script), 0, withName(word, arguments)});
            return;
        }
        if (!word.empty()) start(word, arguments);
    }

    void pause()
    {
        computer_.print("Press any key to continue . . .");
        computer_.waitForKey();
        computer_.print("\n");
    }

    void type(std::string_view rest)
    {
        const std::string_view name = firstWord(rest).first;
        const auto text = isPath(name) ? std::nullopt : computer_.readFile(std::string(name));
        if (!text) return computer_.print("File not found - " + std::string(name) + "\n");
        computer_.print(text->substr(0, text->find(kEndOfFile)));
    }

    // A program of the show, or a batch file that takes over from this one.
    void start(std::string_view word, std::string_view arguments)
    {
        std::string name = lowerCase(word);
        if (isPath(name)) return computer_.print(kBadCommand);
        if (name == kSuiteBatch) {
            // The show's own runner is already running: its batch file, or
            // the one it is given, takes over.
            const auto [file, more] = firstWord(arguments);
            if (!file.empty()) return chain(file, more);
            return chain(kSuiteBatch, arguments);
        }
        for (const char* extension : {".exe", ".com"})
            if (name.ends_with(extension)) name.resize(name.size() - 4);
        if (name.find('.') == std::string::npos && computer_.hasProgram(name)) {
            errorlevel_ = computer_.run(name);
            if (stopsTheShow(errorlevel_)) end_ = BatchEnd{true, errorlevel_};
            return;
        }
        chain(word, arguments);
    }

    // Control passes to the batch file for good: the files that called this
    // one are forgotten too.
    void chain(std::string_view word, std::string_view arguments)
    {
        auto script = batchScript(word);
        if (!script) return computer_.print(kBadCommand);
        ++chains_;
        frames_.clear();
        frames_.push_back({std::move(script), 0, withName(word, arguments)});
    }

    std::shared_ptr<const Script> batchScript(std::string_view word) const
    {
        if (word.empty() || isPath(word)) return nullptr;
        const auto file = batchFileName(word);
        if (!file) return nullptr;
        if (*file == own_.first) return own_.second;
        const auto text = computer_.readFile(*file);
        return text ? load(*text) : nullptr;
    }

    static std::vector<std::string> withName(std::string_view name, std::string_view arguments)
    {
        std::vector<std::string> all{std::string(name)};
        for (std::string& word : wordsOf(arguments)) all.push_back(std::move(word));
        return all;
    }

    Computer& computer_;
    std::pair<std::string, std::shared_ptr<const Script>> own_;
    std::vector<Frame> frames_;
    bool echo_ = true;
    int errorlevel_ = 0;
    std::uint64_t chains_ = 0;  // how often control has passed to another file
    std::optional<BatchEnd> end_;
};

}  // namespace

bool stopsTheShow(int status) { return status == 130 || status == 143 || status == 124; }

BatchEnd runBatch(const std::string& name, std::string_view text, std::vector<std::string> arguments,
                  Computer& computer)
{
    return Interpreter(computer).play(name, text, std::move(arguments));
}

}  // namespace kavdemo
