// A fresh headless machine for each test, and a scratch directory of its own
// to run in.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "support/scratch_dir.h"

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file into the scratch directory, which is the current directory.
    void writeFile(const std::string& name, std::span<const std::uint8_t> bytes);

    ScratchDir scratchDir{currentTestLabel()};
    const std::filesystem::path& scratch = scratchDir.path();

private:
    std::filesystem::path previousDir;
};

// Runs a built program headless with the given environment settings
// ("NAME=value" each) in `dir`; returns its exit status.
struct ProgramRun {
    int status;
    std::string output;  // standard output and standard error together
};
ProgramRun runProgram(const std::string& program, const std::filesystem::path& dir,
                      const std::vector<std::string>& settings);

// Runs a shell command line; its status and what it printed.
ProgramRun runCommand(const std::string& command);
