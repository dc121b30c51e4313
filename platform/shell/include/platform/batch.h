// The batch language the show is written in: COMMAND.COM's, read a line at a
// time as it runs, so that a fault is met where DOS meets it. One command a
// line, case-insensitive, lines ending in CR LF or LF, Ctrl+Z ending the file.
//   @LINE                       the line is not echoed
//   echo on | echo off          each line is echoed after the prompt, or not
//                               (on at the start of the show)
//   echo                        "ECHO is on" or "ECHO is off"
//   echo TEXT | echo.TEXT       prints TEXT ("echo." alone an empty line)
//   rem ... | :LABEL | ::...    a remark; a place to go to (its first eight
//                               characters count; the first of two alike wins)
//   goto LABEL | goto :LABEL    "Label not found" ends the batch file
//   if [not] errorlevel N CMD   CMD when the ERRORLEVEL is N or more
//   if [not] exist FILE CMD     CMD when the data folder holds FILE
//   if [not] A==B CMD           CMD when the two words are the same
//   for %%V in (A B ...) do CMD CMD for each word, %%V standing for it
//   shift                       %1 becomes %0, %2 %1, and so on
//   call NAME [ARGS]            runs NAME.BAT, then goes on here
//   NAME [ARGS]                 a program of the show (its exit status becomes
//                               the ERRORLEVEL), or NAME.BAT, which takes over
//                               the rest of the show; "kavdemo" is KAVDEMO.BAT
//   cls, pause, ver, type FILE
// %0..%9 are the batch file's name and arguments, %% a percent sign, %NAME%
// an environment variable (the shell has none, so it is empty). A name that
// is no command, no program and no batch file of the data folder, or any
// path, is "Bad command or file name", and the file goes on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavdemo {

// What the batch file runs on: its programs and files, its console.
class Computer {
public:
    virtual ~Computer() = default;
    // NAME in lower case, without an extension.
    virtual bool hasProgram(const std::string& name) const = 0;
    // Runs the program to its end; returns its exit status (0..255).
    virtual int run(const std::string& name) = 0;
    // The text of the data folder's file NAME (any case), if it holds it.
    virtual std::optional<std::string> readFile(const std::string& name) const = 0;
    virtual void print(std::string_view text) = 0;  // as it stands: the batch file ends its lines
    virtual void clear() = 0;
    virtual void waitForKey() = 0;
    // Before each line: the host's turn, and the status of a stop asked for
    // meanwhile (a signal, the window closed, the time-out), if any.
    virtual std::optional<int> betweenLines() = 0;
};

// A program's status that ends the whole show, not just the program: 130
// (the window closed, or the run interrupted), 143 (terminated) and 124 (a
// time-out).
bool stopsTheShow(int status);

struct BatchEnd {
    bool stopped;  // the show was stopped (by a program's status, or between lines)
    int status;    // that status, or the ERRORLEVEL at the end
};

inline constexpr const char* kPrompt = "C:\\KAVDEMO>";

// Plays the batch file `name` (its %0) with the text `text` and the
// arguments `arguments` (%1...) from its first line.
BatchEnd runBatch(const std::string& name, std::string_view text, std::vector<std::string> arguments,
                  Computer& computer);

}  // namespace kavdemo
