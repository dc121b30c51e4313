// A program that loads the shared libraries a headless program loads (the C++
// library, libpng, libwebp's) and does nothing more: process_bench's floor
// for a headless program's start-up and its peak memory.
#include <png.h>
#include <webp/demux.h>
#include <webp/mux.h>

#include <cstdio>
#include <string>

int main(int argc, char**)
{
    // Their versions, so that each library is linked and loaded.
    const std::string versions = std::to_string(png_access_version_number()) + " " +
                                 std::to_string(WebPGetMuxVersion()) + " " + std::to_string(WebPGetDemuxVersion());
    if (argc > 1) std::puts(versions.c_str());
    return 0;
}
