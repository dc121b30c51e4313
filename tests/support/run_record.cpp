#include "support/run_record.h"

#include <span>

#include "platform/machine.h"
#include "platform/settings.h"

namespace {

struct Fnv1a {
    std::uint64_t value = 14695981039346656037ull;
    void add(std::span<const std::uint8_t> bytes)
    {
        for (const std::uint8_t b : bytes) value = (value ^ b) * 1099511628211ull;
    }
    void add(const platform::DisplayFrame& frame) { add(frame.pixels()); }
};

// The run being recorded, for the monitor's hook.
RunRecord* recording = nullptr;
Fnv1a* recordingHash = nullptr;

void frameScanned()
{
    ++recording->frames;
    recordingHash->add(platform::shownFrame());
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const RunRecord& r)
{
    return out << "{" << r.endNs << "u, " << r.frames << "u, 0x" << std::hex << r.framesHash << std::dec << "}";
}

RunRecord recordRun(platform::SpeedName speed, const char* keys, const std::function<void()>& program)
{
    platform::bootMachine(platform::speedProfile(speed));
    for (const platform::KeyEvent& e : platform::parseKeyScript(keys).events)
        platform::at(e.atNs,
                     [e] { e.down ? platform::pressKey(e.key) : platform::releaseKey(e.key); });
    RunRecord record;
    Fnv1a hash;
    recording = &record;
    recordingHash = &hash;
    platform::attachHost({nullptr, nullptr, frameScanned});
    program();
    platform::attachHost({});
    recording = nullptr;
    recordingHash = nullptr;
    hash.add(platform::currentFrame());
    record.endNs = platform::nowNs();
    record.framesHash = hash.value;
    return record;
}
