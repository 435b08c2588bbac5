#include "test_bounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace testbounds {
namespace {

std::atomic<ULONGLONG> lastStep{0};

const DWORD kCheckPeriodMs = 1000;

// Milliseconds since this process was made, start-up under Wine included.
ULONGLONG ProcessAgeMs()
{
    FILETIME created, exited, kernel, user, now;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return ticks(now) > ticks(created) ? (ticks(now) - ticks(created)) / 10000 : 0;
}

// Ends the program, naming the running test, with why it counts as hung.
void EndHung(const char* why)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    fprintf(stderr, "%s.%s %s\n", test ? test->test_suite_name() : "?", test ? test->name() : "?", why);
    fflush(stdout);
    fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 2);
}

VOID CALLBACK Check(PVOID, BOOLEAN)
{
    const unsigned timeout = TimeoutSeconds();
    char why[200];
    const ULONGLONG quietMs = GetTickCount64() - lastStep.load();
    if (quietMs >= timeout * 1000ULL / 4) {
        snprintf(why, sizeof why, "has made no progress for %llu s: it hangs (something waits without a bound)",
                 quietMs / 1000);
        EndHung(why);
    }
    // Room for the report, and for Wine's start before this process was made,
    // which the runner's clock counts too.
    const ULONGLONG marginMs = std::max(timeout * 100ULL, 15000ULL);
    const ULONGLONG ageMs = ProcessAgeMs();
    if (ageMs + marginMs >= timeout * 1000ULL) {
        snprintf(why, sizeof why,
                 "still runs after its program has run %llu s of the %u s it may take: it hangs, or this machine "
                 "needs a longer ZV_TEST_TIMEOUT",
                 ageMs / 1000, timeout);
        EndHung(why);
    }
}

}  // namespace

unsigned TimeoutSeconds() { return ZV_TEST_TIMEOUT; }

DWORD WaitLimitMs() { return TimeoutSeconds() * 1000 / 10; }

void Step() { lastStep.store(GetTickCount64()); }

HangGuard::HangGuard()
{
    Step();
    if (!CreateTimerQueueTimer(&timer_, nullptr, Check, nullptr, kCheckPeriodMs, kCheckPeriodMs, WT_EXECUTEDEFAULT))
        timer_ = nullptr;
}

HangGuard::~HangGuard()
{
    if (timer_)
        DeleteTimerQueueTimer(nullptr, timer_, INVALID_HANDLE_VALUE);  // waits for a running check
}

}  // namespace testbounds
