// kavdemo [FILE.BAT]: plays a batch file of the demo programs, the suite's
// own KAVDEMO.BAT (in the data folder) when none is named. The programs run
// from the data folder, next to the binaries' folder as the build lays them
// out. Exit status: 0 when the file ran to its end; a program's 130 or 124
// when that stopped the show; 1 for a file that cannot be read or has a bad
// line (told before anything runs); 2 for a wrong command line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "kavdemo/batch.h"
#include "kavdemo/child_programs.h"

namespace {

constexpr const char* kSuiteBatch = "KAVDEMO.BAT";

std::filesystem::path binDir() { return std::filesystem::canonical("/proc/self/exe").parent_path(); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::fprintf(stderr, "usage: kavdemo [FILE.BAT]\n");
        return 2;
    }
    const std::filesystem::path bin = binDir();
    const std::filesystem::path data = bin.parent_path() / "data";
    const std::filesystem::path file = argc == 2 ? std::filesystem::path(argv[1]) : data / kSuiteBatch;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "kavdemo: cannot read %s\n", file.c_str());
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        const std::vector<kavdemo::Statement> batch = kavdemo::parseBatch(text);
        kavdemo::ChildPrograms programs(bin, data);
        const kavdemo::BatchEnd end = kavdemo::runBatch(batch, programs);
        return end.stopped ? end.status : 0;
    } catch (const kavdemo::BatchError& e) {
        std::fprintf(stderr, "kavdemo: %s, %s\n", file.c_str(), e.what());
        return 1;
    }
}
