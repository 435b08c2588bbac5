// The hang guard on a program whose time-out is short (see CMakeLists.txt):
// a test that waits without end is ended, named, well within the time-out; a
// test that keeps stepping runs past the guard's quiet stretch; a program
// that nears its time-out is ended naming the test it was running. Each test
// runs in a process of its own, chosen with --gtest_filter.
#include "test_bounds.h"

#include <gtest/gtest.h>

namespace {

TEST(HangProbe, WaitsForever)
{
    testbounds::HangGuard guard;
    const HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    WaitForSingleObject(never, INFINITE);
}

// Sleeps in steps, a tenth of the quiet stretch each, for `seconds` in all.
void StepFor(unsigned seconds)
{
    const DWORD stepMs = testbounds::TimeoutSeconds() * 1000 / 40;
    for (DWORD slept = 0; slept < seconds * 1000; slept += stepMs) {
        Sleep(stepMs);
        testbounds::Step();
    }
}

TEST(HangProbe, StepsPastTheQuietStretch)
{
    testbounds::HangGuard guard;
    StepFor(testbounds::TimeoutSeconds() / 2);
}

TEST(HangProbe, StepsUntilTheTimeOut)
{
    testbounds::HangGuard guard;
    StepFor(testbounds::TimeoutSeconds());
}

}  // namespace
