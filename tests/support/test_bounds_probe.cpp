// The hang guard that the shared main puts around every test, on a program
// whose time-out is short (see CMakeLists.txt): a test that waits without end
// is ended, named, well within the time-out, with what it printed before; a
// test that keeps moving, by waits that end or by computing, runs past the
// guard's quiet stretch; a program that nears its time-out is ended naming
// the test it was running. Each test runs in a process of its own, chosen
// with --gtest_filter.
#include "test_bounds.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The stretch without progress after which the guard calls a test hung.
DWORD QuietStretchMs() { return testbounds::TimeoutSeconds() * 1000 / 4; }

TEST(HangProbe, WaitsForever)
{
    printf("[ waits    ] for an event that never comes\n");
    const HANDLE never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    WaitForSingleObject(never, INFINITE);
}

// Sleeps for `ms` in all, each sleep a tenth of the quiet stretch and a step.
void StepFor(DWORD ms)
{
    const DWORD stepMs = QuietStretchMs() / 10;
    for (DWORD slept = 0; slept < ms; slept += stepMs) {
        Sleep(stepMs);
        testbounds::Step();
    }
}

TEST(HangProbe, StepsPastTheQuietStretch) { StepFor(QuietStretchMs() * 5 / 4); }

// Computes for a quarter more than the quiet stretch, and never steps.
TEST(HangProbe, WorksPastTheQuietStretch)
{
    const ULONGLONG end = GetTickCount64() + QuietStretchMs() * 5 / 4;
    volatile unsigned sum = 0;
    while (GetTickCount64() < end)
        for (unsigned i = 0; i < 100000; ++i)
            sum = sum + i;
}

TEST(HangProbe, StepsUntilTheTimeOut) { StepFor(testbounds::TimeoutSeconds() * 1000); }

}  // namespace
