// DOS file access from the current directory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/dos.h"

namespace dos {

// The file is opened without blocking (a pipe with no writer would wait in
// open) and kept only when it is a regular file; then its descriptor goes
// back to blocking reads and becomes the stream.
DosFile::DosFile(const char* name, const char* mode)
{
    const bool update = std::string_view(mode).find('+') != std::string_view::npos;
    const int fd = ::open(name, (update ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        failure_ = errno == ENOENT || errno == ENOTDIR ? OpenFailure::Missing
                 : errno == EISDIR || errno == ENXIO  ? OpenFailure::NotAFile
                                                      : OpenFailure::Unreadable;
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        failure_ = OpenFailure::NotAFile;
        return;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file_.reset(::fdopen(fd, mode));
    if (!file_) {
        ::close(fd);
        failure_ = OpenFailure::Unreadable;
    }
}

// The program's files are its thread's alone: no lock is taken for each byte.
int DosFile::getc() { return file_ ? getc_unlocked(file_.get()) : EOF; }

std::size_t DosFile::read(std::span<std::uint8_t> dst)
{
    return file_ ? std::fread(dst.data(), 1, dst.size(), file_.get()) : 0;
}

bool DosFile::seek(long offset) { return file_ && std::fseek(file_.get(), offset, SEEK_SET) == 0; }

int getw(DosFile& file)
{
    const int low = file.getc();
    if (low == EOF) return EOF;
    const int high = file.getc();
    if (high == EOF) return EOF;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

}  // namespace dos
