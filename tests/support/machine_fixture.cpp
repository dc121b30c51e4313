#include "support/machine_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>

void MachineTest::SetUp()
{
    platform::bootMachine();
    previousDir = std::filesystem::current_path();
    std::filesystem::current_path(scratch);
}

void MachineTest::TearDown() { std::filesystem::current_path(previousDir); }

void MachineTest::writeFile(const std::string& name, std::span<const std::uint8_t> bytes)
{
    std::ofstream out(scratch / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

ProgramRun runProgram(const std::string& program, const std::filesystem::path& dir,
                      const std::vector<std::string>& settings)
{
    std::string command = "cd '" + dir.string() + "' && env DEMO_HOST=headless";
    for (const auto& s : settings) command += " '" + s + "'";
    command += " '" + (std::filesystem::path(DEMO_BIN_DIR) / program).string() + "'";
    return runCommand(command);
}

ProgramRun runCommand(const std::string& command)
{
    ProgramRun run{-1, {}};
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> chunk{};
    std::size_t n = 0;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) run.output.append(chunk.data(), n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}
