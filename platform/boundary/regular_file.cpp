#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// An open that failed: the file is there but could not be opened (a real
// error), or it cannot be reached at all.
FileError openFailure(const std::filesystem::path& path, int error)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {FileError::Kind::Unreachable, std::strerror(error)};
    if (!S_ISREG(info.st_mode)) return {FileError::Kind::NotRegular, "not a regular file"};
    return {FileError::Kind::Failed, std::strerror(error)};
}

}  // namespace

std::string readRegularFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) throw openFailure(path, errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) throw FileError(FileError::Kind::Failed, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) throw FileError(FileError::Kind::NotRegular, "not a regular file");
    const auto tooLarge = [&] {
        return FileError(FileError::Kind::TooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
    };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) throw tooLarge();
    std::string text;
    std::array<char, 65536> chunk{};
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw FileError(FileError::Kind::Failed, std::strerror(errno));
        if (got == 0) return text;
        // The file may grow while it is read.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) throw tooLarge();
        text.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

}  // namespace platform
