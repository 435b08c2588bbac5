#include "scene/prep_scripts.h"
#include "scene/spline_copies.h"

#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

using namespace zv;

namespace {

using hostsim::ScriptAnswer;

struct BakeAnswerCase {
    const char* what;
    ScriptAnswer answer;
    int32_t count;
};

TEST(SplineCopies, TheBakeCountComesFromTheBakedMarker)
{
    const BakeAnswerCase cases[] = {
        {"three copies", ScriptAnswer::Str(L"BAKED:3"), 3},
        {"none", ScriptAnswer::Str(L"BAKED:0"), 0},
        {"marker without a number", ScriptAnswer::Str(L"BAKED:"), -1},
        {"number not readable", ScriptAnswer::Str(L"BAKED:x"), -1},
        {"marker without its colon", ScriptAnswer::Str(L"BAKED"), -1},
        {"another marker", ScriptAnswer::Str(L"RESTORED:2"), -1},
        {"empty answer", ScriptAnswer::Str(L""), -1},
        {"script failure", ScriptAnswer::Of(ScriptAnswer::Failure), -1},
        {"no string", ScriptAnswer::Int(2), -1},
    };
    for (const BakeAnswerCase& c : cases) {
        hostsim::Reset();
        hostsim::OnScript(hostsim::Match::Exact, SplineBakeScript(), c.answer);
        EXPECT_EQ(RunSplineBakeScript(), c.count) << c.what;
        ASSERT_EQ(hostsim::ScriptCalls().size(), 1u) << c.what;
        EXPECT_TRUE(hostsim::ScriptCalls()[0].quietErrors) << c.what;
        EXPECT_TRUE(hostsim::ScriptCalls()[0].hasResult) << c.what;
    }
}

TEST(SplineCopies, TheRestoreRunsAfterEveryBakeThatMayHaveMadeCopies)
{
    const struct {
        int32_t count;
        bool restore;
    } cases[] = {{-1, true}, {0, false}, {1, true}, {5, true}};
    for (const auto& c : cases)
        EXPECT_EQ(SplineRestoreNeeded(c.count), c.restore) << "count " << c.count;
}

}  // namespace
