// The show's programs run one after another as child processes on the one
// machine the runner shares with them (platform/show.h), from the data
// folder, with the settings (DEMO_*) passed on in the environment. Between
// them the runner runs the machine itself, as COMMAND.COM did: its echo,
// cls and pause work on the machine's text screen.
#pragma once

#include <filesystem>

#include "kavdemo/console.h"

namespace kavdemo {

class ChildPrograms final : public ConsoleComputer {
public:
    // Programs are looked up in `binDir` and run with `dataDir` as their
    // current directory.
    ChildPrograms(std::filesystem::path binDir, std::filesystem::path dataDir);

    bool hasProgram(const std::string& name) const override;
    // A program killed by a signal is told of on standard error; its status is
    // then 128 plus the signal's number, as a shell reckons it. Where it left
    // the keyboard other than DOS expects it, the keyboard is reset, and
    // that is told too.
    int run(const std::string& name) override;

private:
    std::filesystem::path binDir_;
    std::filesystem::path dataDir_;
};

}  // namespace kavdemo
