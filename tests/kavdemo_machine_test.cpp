// The show's shared machine crossing into a program: a memory that fails its
// header or has a field out of range is refused before the program runs
// (status 64, the fault named); a bad value the runner's side writes while the
// program runs ends it with status 76.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "platform/settings.h"
#include "platform/shared_machine.h"
#include "support/machine_fixture.h"

namespace {

using platform::SharedShow;

class KavdemoMachine : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        show = &platform::createSharedShow();
        show->machine = platform::state();  // booted by MachineTest
        show->realStartNs.store(platform::steadyNowNs());
        copyDataFiles(scratch, {"kavdemo.pcx"});
    }
    void TearDown() override
    {
        ::munmap(show, sizeof(SharedShow));
        ::close(std::atoi(std::getenv(platform::kSharedMachineVariable)));
        ::unsetenv(platform::kSharedMachineVariable);
        MachineTest::TearDown();
    }
    ProgramRun pcxshow(const std::vector<std::string>& settings) { return runProgram("pcxshow", scratch, settings); }

    SharedShow* show = nullptr;
};

void setByte(void* at, std::uint8_t value) { std::memcpy(at, &value, 1); }

TEST_F(KavdemoMachine, ABadMemoryIsRefusedBeforeTheProgramRuns)
{
    const struct {
        std::function<void(SharedShow&)> spoil;
        const char* fault;
    } cases[] = {
        {[](SharedShow& s) { s.header.magic[0] = 'X'; }, "it is not a shared machine (no magic)"},
        {[](SharedShow& s) { s.header.layoutVersion = 99; }, "its layout is version 99, this build's 1"},
        {[](SharedShow& s) { s.header.size = 12; }, "it says it has 12 bytes"},
        {[](SharedShow& s) { s.header.layoutHash ^= 1; }, "its layout hash is"},
        {[](SharedShow& s) { s.machine.monitor.lastDac = 0xFF; }, "machine: monitor.lastDac is 255 (at most 200)"},
        {[](SharedShow& s) { s.machine.monitor.row = 0xFFFF; }, "machine: monitor.row is 65535 (at most 199)"},
        {[](SharedShow& s) { s.machine.keyboard.queueHead = 0xFF; }, "machine: keyboard.queueHead is 255"},
        {[](SharedShow& s) { s.machine.keyboard.typematicKey = 0xFE; }, "machine: keyboard.typematicKey is 254"},
        {[](SharedShow& s) { s.machine.bios.head = 0xFF; }, "machine: bios.head is 255 (at most 15)"},
        {[](SharedShow& s) { setByte(&s.machine.bios.ctrl, 2); }, "machine: bios's keyboard flags is 2"},
        {[](SharedShow& s) { s.window = 2; }, "window is 2"},
        {[](SharedShow& s) { s.recording.store(7); }, "recording is 7"},
        {[](SharedShow& s) { s.haltStatus.store(1000); }, "haltStatus is 1000 (0 to 255)"},
        {[](SharedShow& s) { s.realStartNs.store(INT64_MIN); }, "realStartNs is"},
        {[](SharedShow& s) { s.realStartNs.store(platform::steadyNowNs() + 3'600'000'000'000); }, "realStartNs is"},
        {[](SharedShow& s) { s.keysWritten.store(1000); }, "the key ring holds 1000"},
        {[](SharedShow& s) { s.frames[1].width = 1 << 30; }, "a frame slot is 1073741824x200"},
        {[](SharedShow& s) { s.frameSequence.store(UINT64_MAX); }, "frameSequence is"},
    };
    const std::string variable = std::string(platform::kSharedMachineVariable) + "=" +
                                 std::getenv(platform::kSharedMachineVariable);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // A fresh copy of the good memory each time.
        std::vector<std::uint8_t> good(sizeof(SharedShow));
        std::memcpy(good.data(), static_cast<const void*>(show), good.size());
        c.spoil(*show);
        const auto run = pcxshow({"DEMO_KEYS=100:a"});
        std::memcpy(static_cast<void*>(show), good.data(), good.size());
        EXPECT_EQ(run.status, platform::kUsageStatus);
        EXPECT_NE(run.output.find(variable + " is refused: " + c.fault), std::string::npos) << run.output;
    }
    EXPECT_EQ(pcxshow({"DEMO_KEYS=100:a"}).status, 'a');  // the good memory runs
}

// Headless, a program of the show looks at the recording flag every frame.
TEST_F(KavdemoMachine, ABadValueWrittenWhileTheProgramRunsEndsIt)
{
    std::thread spoiler([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        show->recording.store(2);
    });
    const auto run = pcxshow({"DEMO_TIMEOUT=100000000"});
    spoiler.join();
    EXPECT_EQ(run.status, platform::kSharedMachineFaultStatus) << run.output;
    EXPECT_NE(run.output.find("machine: the shared machine is damaged: recording is 2"), std::string::npos)
        << run.output;
}

}  // namespace
