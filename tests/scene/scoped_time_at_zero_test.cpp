/*
 * Tests ScopedTimeAtZero, a guard that moves the host's current time to 0 for its lifetime and
 * sets the starting time back when its scope ends, whether normally or by an exception. The cases
 * check the time seen inside the guard, the time afterwards, and the exact SetTime calls the
 * simulated host recorded, none of which may ask for a redraw. Further tests cover a restore that
 * fails once or twice and a host whose core interface is unavailable.
 */
#include "scene/scoped_time_at_zero.h"

#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace zv;

namespace {

struct TimeCase {
    const char* what;
    TimeValue start;
    bool throwInside;
    std::vector<TimeValue> setTimes;  // every SetTime the guard makes, in order
};

TEST(ScopedTimeAtZero, HoldsTimeZeroAndPutsTheTimeBackOnEveryExit)
{
    // When the time already is 0 the guard makes no SetTime call at either end, so that case
    // expects an empty list.
    const TimeCase cases[] = {
        {"time 0 is left alone at both ends", 0, false, {}},
        {"another time is set to 0 and back", 4800, false, {0, 4800}},
        {"a negative time is set to 0 and back", -160, false, {0, -160}},
        {"an exception inside still puts the time back", 4800, true, {0, 4800}},
    };
    for (const TimeCase& c : cases) {
        hostsim::Reset();
        hostsim::Core().time = c.start;
        // -1 differs from 0, so the check below fails if the guard's scope never read the time.
        TimeValue inside = -1;
        try {
            ScopedTimeAtZero guard;
            inside = hostsim::Core().time;
            if (c.throwInside)
                throw std::runtime_error("export failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(inside, 0) << c.what;
        EXPECT_EQ(hostsim::Core().time, c.start) << c.what;
        const auto& calls = hostsim::Core().setTimeCalls;
        ASSERT_EQ(calls.size(), c.setTimes.size()) << c.what;
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].t, c.setTimes[i]) << c.what << " call " << i;
            EXPECT_FALSE(calls[i].redraw) << c.what << " call " << i;
        }
    }
}

// The host may fail to set the time back; a passing failure is tried once
// more, and one that stays is reported, never thrown.
TEST(ScopedTimeAtZero, ReportsATimeThatCouldNotBePutBack)
{
    const struct {
        const char* what;
        int restoresFailing;
        bool restored;
        TimeValue timeAfter;
    } cases[] = {
        {"the first try fails, the second puts the time back", 1, true, 4800},
        {"both tries fail: the time stays at 0", 2, false, 0},
    };
    for (const auto& c : cases) {
        hostsim::Reset();
        hostsim::Core().time = 4800;
        bool restored = true;
        {
            ScopedTimeAtZero guard;
            // ThrowOn is armed after the guard is built, so its move to 0 succeeds and only the
            // restore attempts throw; with 2 failures both tries throw and the time stays at 0.
            hostsim::ThrowOn("SetTime", c.restoresFailing);
            restored = guard.Restore();
        }
        EXPECT_EQ(restored, c.restored) << c.what << ": told";
        EXPECT_EQ(hostsim::Core().time, c.timeAfter) << c.what << ": scene time";
    }
}

TEST(ScopedTimeAtZero, WithoutTheCoreInterfaceDoesNothing)
{
    hostsim::Reset();
    hostsim::Core().time = 4800;
    // With the core interface unavailable, the guard makes no SetTime call, and the time stays
    // 4800.
    hostsim::Core().available = false;
    {
        ScopedTimeAtZero guard;
    }
    EXPECT_EQ(hostsim::Core().time, 4800);
    EXPECT_TRUE(hostsim::Core().setTimeCalls.empty());
}

}  // namespace
