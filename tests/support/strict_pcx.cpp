#include "support/strict_pcx.h"

#include <stdexcept>
#include <string>

#include "demobase/pcx.h"

namespace strict_pcx {

int word(const Bytes& file, std::size_t offset)
{
    return file.at(offset) | file.at(offset + 1) << 8;
}

DecodedPcx decodePcx(const Bytes& file)
{
    DecodedPcx out;
    out.width = word(file, 8) - word(file, 4) + 1;
    out.height = word(file, 10) - word(file, 6) + 1;
    const int bytesPerLine = word(file, 66);
    std::size_t at = kPcxHeaderBytes;
    for (int y = 0; y < out.height; ++y) {
        int filled = 0;
        while (filled < bytesPerLine) {
            std::uint8_t value = file.at(at++);
            int count = 1;
            if ((value & 0xC0) == 0xC0) {
                count = value & 0x3F;
                value = file.at(at++);
            }
            if (filled + count > bytesPerLine) {
                throw std::runtime_error("run crosses the end of row " + std::to_string(y));
            }
            out.pixels.insert(out.pixels.end(), static_cast<std::size_t>(count), value);
            filled += count;
        }
    }
    out.marker = file.at(at++);
    if (file.size() - at != 768) {
        throw std::runtime_error("the palette is not the last 768 bytes");
    }
    for (datagen::Rgb8& entry : out.palette) {
        entry = {file[at], file[at + 1], file[at + 2]};
        at += 3;
    }
    return out;
}

}  // namespace strict_pcx
