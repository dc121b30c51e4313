// A fresh headless machine for each test, and a scratch directory of its own
// to run in.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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
// ("NAME=value" each) and command-line arguments in `dir`; returns its exit
// status.
struct ProgramRun {
    int status;
    std::string output;  // standard output and standard error together
};
ProgramRun runProgram(const std::string& program, const std::filesystem::path& dir,
                      const std::vector<std::string>& settings, const std::vector<std::string>& arguments = {});

// Copies the named generated data files into `dir`.
void copyDataFiles(const std::filesystem::path& dir, const std::vector<std::string>& names);

// Removes the file (keep < 0) or cuts it to its first `keep` bytes.
void damageFile(const std::filesystem::path& path, long keep);
// Overwrites one byte of the file.
void putByte(const std::filesystem::path& path, long offset, std::uint8_t value);

// At exit, tell on stderr what the program left of the display and the
// keyboard ("[left: display mode 03h, keyboard set 2]"), for death tests to match.
void reportMachineAtExit();

// What reportMachineAtExit tells of a machine the program never touched.
inline constexpr const char* kUntouched = "display mode 03h, keyboard set 2";
