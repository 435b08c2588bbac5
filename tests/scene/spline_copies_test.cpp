#include "scene/prep_scripts.h"
#include "scene/spline_copies.h"
#include "scene/spline_copies_guard.h"

#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

#include <stdexcept>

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

int RestoreCalls()
{
    int calls = 0;
    for (const hostsim::ScriptCall& call : hostsim::ScriptCalls())
        calls += call.text == SplineRestoreScript() ? 1 : 0;
    return calls;
}

TEST(SplineCopies, TheGuardRemovesTheCopiesOnceOnEveryExit)
{
    const struct {
        int32_t count;
        bool restoredFirst;  // the export's own exit ran Restore before the guard went
        bool thrown;         // an exception left the guard's scope
        int restores;
    } cases[] = {
        {3, false, true, 1},  {3, true, true, 1},   {3, true, false, 1},   {3, false, false, 1},
        {-1, false, true, 1}, {-1, true, false, 1}, {0, false, true, 0},   {0, true, false, 0},
    };
    for (const auto& c : cases) {
        hostsim::Reset();
        hostsim::OnScript(hostsim::Match::Exact, SplineRestoreScript(), ScriptAnswer::Str(L"RESTORED:0"));
        try {
            SplineCopiesGuard guard(c.count);
            if (c.restoredFirst) {
                guard.Restore();
                guard.Restore();
            }
            if (c.thrown)
                throw std::runtime_error("export failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(RestoreCalls(), c.restores)
            << "count " << c.count << (c.restoredFirst ? ", restored by the export" : "")
            << (c.thrown ? ", thrown" : "");
    }
}

TEST(SplineCopies, AGuardWhoseRestoreFailsStillLetsTheExceptionThrough)
{
    hostsim::Reset();
    hostsim::ThrowOn("ExecuteMAXScriptScript", 1);
    bool caught = false;
    try {
        SplineCopiesGuard guard(2);
        throw std::logic_error("first");
    } catch (const std::logic_error& error) {
        caught = std::string(error.what()) == "first";
    }
    EXPECT_TRUE(caught) << "the export's own exception arrives";
}

}  // namespace
