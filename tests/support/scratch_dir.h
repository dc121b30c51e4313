// A fresh directory of its own under the system's temporary folder, removed
// with everything in it when the owner goes, whether the test passed or not.
#pragma once

#include <filesystem>
#include <string>

class ScratchDir {
public:
    // `label` names what the directory is for; any character but a letter,
    // digit or '-' becomes '-', so a parameterised test's name stays one
    // path component.
    explicit ScratchDir(const std::string& label);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The current test's "Suite-Name", for a ScratchDir's label.
std::string currentTestLabel();
