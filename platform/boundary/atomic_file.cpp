#include "platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

namespace platform {

namespace {

FileError failure(int error) { return {FileError::Kind::Failed, std::strerror(error)}; }

std::filesystem::path directoryOf(const std::filesystem::path& target)
{
    const std::filesystem::path dir = target.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

// A hidden name beside the target that no file has yet.
std::filesystem::path temporaryName(const std::filesystem::path& target)
{
    static std::mt19937_64 random{std::random_device{}()};
    const std::string name = "." + target.filename().string() + "." + std::to_string(random() % 1'000'000'000) + ".tmp";
    return directoryOf(target) / name;
}

void writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) throw failure(errno);
        bytes = bytes.subspan(static_cast<std::size_t>(put));
    }
}

// The temporary's name, once it has one, is removed again unless the file
// took the target's name.
class Temporary {
public:
    explicit Temporary(const std::filesystem::path& target) : target_(target)
    {
        // A file of no name first, where the file system has them: killed
        // before it is renamed, it leaves nothing behind.
#ifdef O_TMPFILE
        fd_ = ::open(directoryOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) return;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) throw failure(errno);
#endif
        do {
            name_ = temporaryName(target);
            fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        } while (fd_ < 0 && errno == EEXIST);
        if (fd_ < 0) {
            name_.clear();
            throw failure(errno);
        }
    }
    ~Temporary()
    {
        if (fd_ >= 0) ::close(fd_);
        if (!name_.empty()) ::unlink(name_.c_str());
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    int fd() const { return fd_; }

    void becomeTarget()
    {
        if (name_.empty()) {
            const std::string self = "/proc/self/fd/" + std::to_string(fd_);
            for (;;) {
                std::filesystem::path name = temporaryName(target_);
                if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                    name_ = std::move(name);
                    break;
                }
                if (errno != EEXIST) throw failure(errno);
            }
        }
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) throw failure(errno);
        if (::rename(name_.c_str(), target_.c_str()) != 0) throw failure(errno);
        name_.clear();
    }

private:
    std::filesystem::path target_;
    std::filesystem::path name_;
    int fd_ = -1;
};

}  // namespace

void writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes)
{
    Temporary file(target);
    writeAll(file.fd(), bytes);
    file.becomeTarget();
}

void writeFileAtomically(const std::filesystem::path& target, std::string_view text)
{
    writeFileAtomically(target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace platform
