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
    const TimeCase cases[] = {
        {"time 0 is left alone at both ends", 0, false, {}},
        {"another time is set to 0 and back", 4800, false, {0, 4800}},
        {"a negative time is set to 0 and back", -160, false, {0, -160}},
        {"an exception inside still puts the time back", 4800, true, {0, 4800}},
    };
    for (const TimeCase& c : cases) {
        hostsim::Reset();
        hostsim::Core().time = c.start;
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

TEST(ScopedTimeAtZero, WithoutTheCoreInterfaceDoesNothing)
{
    hostsim::Reset();
    hostsim::Core().time = 4800;
    hostsim::Core().available = false;
    {
        ScopedTimeAtZero guard;
    }
    EXPECT_EQ(hostsim::Core().time, 4800);
    EXPECT_TRUE(hostsim::Core().setTimeCalls.empty());
}

}  // namespace
