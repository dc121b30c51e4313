// The batch language the show is written in: the useful subset of DOS's.
// One command a line, case-insensitive, lines ending in CR LF or LF:
//   NAME                          run the program NAME; its exit status becomes the ERRORLEVEL
//   :LABEL                        a place to go to
//   goto LABEL
//   if errorlevel N goto LABEL    when the ERRORLEVEL is N or more (N 0..255)
//   if not errorlevel N goto LABEL
//   rem ...                       a remark
//   echo TEXT                     prints TEXT ("echo" alone or "echo." prints an empty line)
//   cls                           clears the screen
//   pause                         "Press any key to continue . . ." and waits for a key
// A file is parsed whole before anything runs, so a bad line stops the show
// before its first program.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kavdemo {

enum class Command : std::uint8_t { Run, Label, Goto, IfErrorlevel, Echo, Cls, Pause };

struct Statement {
    Command command;
    int line;          // in the file, from 1
    std::string word;  // Run: the program; Label, Goto, IfErrorlevel: the label (both lower case); Echo: the text
    std::uint8_t level = 0;  // IfErrorlevel: N
    bool negated = false;    // IfErrorlevel: "if not"
    bool operator==(const Statement&) const = default;
};

// "line N: what is wrong", for the first bad line.
struct BatchError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws BatchError for a line that is none of the commands above, a program
// name that is not one plain word, or a goto whose label the file lacks.
std::vector<Statement> parseBatch(std::string_view text);

// What the batch file runs on: starts programs, prints, clears, pauses.
class Computer {
public:
    virtual ~Computer() = default;
    virtual bool hasProgram(const std::string& name) const = 0;
    // Runs the program to its end; returns its exit status (0..255).
    virtual int run(const std::string& name) = 0;
    virtual void print(std::string_view line) = 0;
    virtual void clear() = 0;
    virtual void pause() = 0;
};

// A program's status that ends the whole show, not just the program: 130
// (the window closed, or the run interrupted) and 124 (a time-out).
bool stopsTheShow(int status);

struct BatchEnd {
    bool stopped;  // a program's status stopped the show
    int status;    // that status, or the ERRORLEVEL at the end
};

// Throws BatchError naming the first line whose program `computer` lacks.
void checkPrograms(std::span<const Statement> batch, const Computer& computer);

// Checks the programs (checkPrograms), then runs the statements from the first.
BatchEnd runBatch(std::span<const Statement> batch, Computer& computer);

}  // namespace kavdemo
