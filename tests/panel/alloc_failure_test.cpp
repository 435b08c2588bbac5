// The failing allocation that the export's sweep relies on: it reaches the
// runtime library's own compiled code and the plug-in's code linked into this
// executable, on the armed thread only.
#include "alloc_failure.h"
#include "panel/dialog_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {

// Through a volatile pointer, so the compiler cannot leave the pair out.
int* volatile kept = nullptr;
void NewInt()
{
    kept = new int(1);
    delete kept;
}
char* volatile keptArray = nullptr;
void NewArray()
{
    keptArray = new char[10];
    delete[] keptArray;
}

// Runs `work` with the first allocation of this thread failing; true when it
// threw std::bad_alloc.
bool FailsFirstAllocation(const std::function<void()>& work)
{
    bool threw = false;
    allocfail::FailAt(1);
    try {
        work();
    } catch (const std::bad_alloc&) {
        threw = true;
    }
    allocfail::Disarm();
    return threw;
}

TEST(AllocationFailure, ReachesEveryAllocationOfTheArmedThread)
{
    const std::wstring padded = L"  " + std::wstring(100, L'x') + L"  ";
    const struct {
        const char* label;
        std::function<void()> work;
    } cases[] = {
        {"new", NewInt},
        {"new[]", NewArray},
        {"a string grown inside the runtime library", [] { std::wstring(L"x").reserve(1000); }},
        {"plug-in code", [&padded] { zv::Trim(padded); }},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(FailsFirstAllocation(c.work)) << c.label;
        EXPECT_TRUE(allocfail::Fired()) << c.label << ": fired";
        EXPECT_NO_THROW(c.work()) << c.label << ": disarmed";
    }

    allocfail::FailAt(2);
    NewInt();
    bool second = false;
    try {
        NewInt();
    } catch (const std::bad_alloc&) {
        second = true;
    }
    NewInt();
    const std::uint64_t counted = allocfail::Counted();
    allocfail::Disarm();
    EXPECT_TRUE(second) << "the second allocation failed";
    EXPECT_EQ(counted, 3u) << "allocations counted, the failed one included";

    // Which of four allocations fail, armed in each way.
    const struct {
        const char* label;
        std::function<void()> arm;
        std::vector<bool> failed;
    } modes[] = {
        {"memory gone for good from the second on", [] { allocfail::FailFrom(2); }, {false, true, true, true}},
        {"the second and third, then memory returns", [] { allocfail::FailRange(2, 2); }, {false, true, true, false}},
        {"a run of none", [] { allocfail::FailRange(2, 0); }, {false, false, false, false}},
    };
    for (const auto& mode : modes) {
        std::vector<bool> failed;
        failed.reserve(4);  // room made before arming: the test's own pushes allocate nothing
        mode.arm();
        for (int i = 0; i < 4; ++i) {
            try {
                NewInt();
                failed.push_back(false);
            } catch (const std::bad_alloc&) {
                failed.push_back(true);
            }
        }
        allocfail::Disarm();
        EXPECT_EQ(failed, mode.failed) << mode.label;
        EXPECT_NO_THROW(NewInt()) << mode.label << ": disarmed";
    }
}

TEST(AllocationFailure, LeavesOtherThreadsAndPausedCodeAlone)
{
    std::atomic<bool> go{false};
    bool otherThreadFailed = false;
    std::thread other([&] {
        while (!go)
            std::this_thread::yield();
        try {
            NewInt();
        } catch (const std::bad_alloc&) {
            otherThreadFailed = true;
        }
    });
    allocfail::FailAt(1);
    go = true;
    other.join();
    bool pausedFailed = false;
    {
        const allocfail::Pause pause;
        try {
            NewInt();
        } catch (const std::bad_alloc&) {
            pausedFailed = true;
        }
    }
    const bool fired = allocfail::Fired();
    allocfail::Disarm();
    EXPECT_FALSE(otherThreadFailed) << "another thread";
    EXPECT_FALSE(pausedFailed) << "inside a pause";
    EXPECT_FALSE(fired) << "nothing counted";
}

}  // namespace
