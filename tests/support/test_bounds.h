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

// The test moved on while its thread used no processor time: a wait that
// ended. Allocates nothing.
void Step();

// Tells, on the error stream and naming the running test, that a wait gave up
// at the wait limit: what it waited for did not happen, or the machine is too
// slow for the time-out. Allocates nothing.
void TellGaveUp();

// Looks at done() until it holds, calling between() after each look that
// fails, for at most the wait limit. A wait that ended is a step; one that
// gave up is told. Allocates nothing of its own.
template <class Done, class Between> bool WaitUntil(const Done& done, const Between& between)
{
    const ULONGLONG limit = GetTickCount64() + WaitLimitMs();
    while (!done()) {
        if (GetTickCount64() >= limit) {
            TellGaveUp();
            return false;
        }
        between();
    }
    Step();
    return true;
}

// While it lives, ends the program, naming the running test, when the test
// has made no progress for a quarter of the time-out, or when the program
// comes near its time-out (within a tenth of it, and at least 15 s): so that
// the runner never stops it without a word. Progress is processor time used
// by the thread that made the guard (whatever a test does, a loop computes;
// a hang waits), or a Step(). Every test of a program that uses the shared
// main (test_main.cpp) runs inside one, made on the test's thread.
class HangGuard {
public:
    HangGuard();
    ~HangGuard();
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    static VOID CALLBACK Check(PVOID guard, BOOLEAN);

    HANDLE thread_ = nullptr;
    ULONGLONG threadTime_ = 0;  // the thread's processor time at the last check
    HANDLE timer_ = nullptr;
};

}  // namespace testbounds
