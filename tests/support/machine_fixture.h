// A fresh headless machine for each test, and a scratch directory to run in.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/machine.h"

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file into the scratch directory, which is the current directory.
    void writeFile(const std::string& name, std::span<const std::uint8_t> bytes);

    std::filesystem::path scratch;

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

// At exit, tell on stderr what the program left of the display and the
// keyboard, for death tests to match.
inline void reportMachineAtExit()
{
    std::atexit([] {
        const auto& s = platform::state();
        std::fprintf(stderr, "[left: display mode %02Xh, keyboard set %u]\n",
                     static_cast<unsigned>(s.vga.mode), unsigned{s.keyboard.scanSet});
    });
}

// What reportMachineAtExit tells of a machine the program never touched.
inline constexpr const char* kUntouched = "display mode 03h, keyboard set 2";
