// DOS file access from the current directory.
#include "platform/dos.h"

namespace dos {

DosFile::DosFile(const char* name, const char* mode) : file_(std::fopen(name, mode)) {}

int DosFile::getc() { return file_ ? std::fgetc(file_.get()) : EOF; }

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
