// How long a test may wait for something, and when it counts as hung: all
// from the one time-out ctest gives a test program (the build's setting
// ZV_TEST_TIMEOUT), so that a run on a slow or busy machine raises them
// together, and a test that hangs still fails, naming itself, before ctest
// stops its program.
#pragma once

#include <windows.h>

namespace testbounds {

// The seconds ctest gives a test program.
unsigned TimeoutSeconds();

// How long a wait for something that should happen may last before the test
// gives up on it: a tenth of the time-out.
DWORD WaitLimitMs();

// The test moved on: a sweep's step, or a wait that ended. Allocates nothing.
void Step();

// While it lives, ends the program, naming the running test, when the test
// has made no step for a quarter of the time-out, or when the program comes
// near its time-out (within a tenth of it, and at least 15 s): so that the
// runner never stops it without a word. One per test; made, it is a step.
class HangGuard {
public:
    HangGuard();
    ~HangGuard();
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    HANDLE timer_ = nullptr;
};

}  // namespace testbounds
