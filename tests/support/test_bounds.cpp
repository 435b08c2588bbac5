#include "test_bounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace testbounds {
namespace {

std::atomic<ULONGLONG> lastStep{0};

const DWORD kCheckPeriodMs = 1000;

ULONGLONG Ticks(const FILETIME& time)
{
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// Milliseconds since this process was made, start-up under Wine included.
ULONGLONG ProcessAgeMs()
{
    FILETIME created, exited, kernel, user, now;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    GetSystemTimeAsFileTime(&now);
    return Ticks(now) > Ticks(created) ? (Ticks(now) - Ticks(created)) / 10000 : 0;
}

// The processor time a thread has used, in 100 ns units.
ULONGLONG ThreadTime(HANDLE thread)
{
    FILETIME created, exited, kernel, user;
    if (!thread || !GetThreadTimes(thread, &created, &exited, &kernel, &user))
        return 0;
    return Ticks(kernel) + Ticks(user);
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

}  // namespace

unsigned TimeoutSeconds() { return ZV_TEST_TIMEOUT; }

DWORD WaitLimitMs() { return ZV_WAIT_LIMIT_MS; }

void Step() { lastStep.store(GetTickCount64()); }

void TellGaveUp()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    fprintf(stderr,
            "%s.%s: a wait gave up after %lu s (a tenth of ZV_TEST_TIMEOUT): what it waited for did not happen, or "
            "this machine needs a longer ZV_TEST_TIMEOUT\n",
            test ? test->test_suite_name() : "?", test ? test->name() : "?", WaitLimitMs() / 1000);
}

HangGuard::HangGuard()
{
    Step();
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &thread_,
                         THREAD_QUERY_LIMITED_INFORMATION, FALSE, 0))
        thread_ = nullptr;
    threadTime_ = ThreadTime(thread_);
    if (!CreateTimerQueueTimer(&timer_, nullptr, Check, this, kCheckPeriodMs, kCheckPeriodMs, WT_EXECUTEDEFAULT))
        timer_ = nullptr;
}

HangGuard::~HangGuard()
{
    if (timer_)
        DeleteTimerQueueTimer(nullptr, timer_, INVALID_HANDLE_VALUE);  // waits for a running check
    if (thread_)
        CloseHandle(thread_);
}

VOID CALLBACK HangGuard::Check(PVOID context, BOOLEAN)
{
    auto* guard = static_cast<HangGuard*>(context);
    // A thread that computes moves on, however slowly the machine lets it;
    // one that waits without end uses no processor time.
    const ULONGLONG threadTime = ThreadTime(guard->thread_);
    if (threadTime != guard->threadTime_) {
        guard->threadTime_ = threadTime;
        Step();
    }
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

}  // namespace testbounds
