#include "support/machine_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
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
                      const std::vector<std::string>& settings, const std::vector<std::string>& arguments)
{
    std::string command = "cd '" + dir.string() + "' && env DEMO_HOST=headless";
    for (const auto& s : settings) command += " '" + s + "'";
    command += " '" + (std::filesystem::path(DEMO_BIN_DIR) / program).string() + "'";
    for (const auto& a : arguments) command += " '" + a + "'";
    command += " 2>&1";
    ProgramRun run{-1, {}};
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> chunk{};
    std::size_t n = 0;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) run.output.append(chunk.data(), n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

void copyDataFiles(const std::filesystem::path& dir, const std::vector<std::string>& names)
{
    for (const auto& name : names)
        std::filesystem::copy_file(std::filesystem::path(DEMO_DATA_DIR) / name, dir / name,
                                   std::filesystem::copy_options::overwrite_existing);
}

void damageFile(const std::filesystem::path& path, long keep)
{
    if (keep < 0) std::filesystem::remove(path);
    else std::filesystem::resize_file(path, static_cast<std::uintmax_t>(keep));
}

void putByte(const std::filesystem::path& path, long offset, std::uint8_t value)
{
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset);
    file.put(static_cast<char>(value));
}

void reportMachineAtExit()
{
    std::atexit([] {
        const auto& s = platform::state();
        std::fprintf(stderr, "[left: display mode %02Xh, keyboard set %u]\n",
                     static_cast<unsigned>(s.vga.mode), unsigned{s.keyboard.scanSet});
    });
}
