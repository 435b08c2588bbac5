/*
 * Tests the spline bake and restore scripts and SplineCopiesGuard. RunSplineBakeScript runs the
 * bake script through the simulated host and turns its answer into a count of copies, or -1 when
 * the answer is not a well-formed BAKED: marker. SplineRestoreNeeded decides from that count
 * whether the restore must run. The guard runs the restore once, retrying a failed run once,
 * through Restore or on leaving scope. hostsim records each script call, so the tests can count
 * restore runs.
 */
#include "scene/prep_scripts.h"
#include "scene/spline_copies.h"
#include "scene/spline_copies_guard.h"

#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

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
    // Only a string of the form BAKED: followed by a number yields a count; any other text, a
    // script failure or a non-string answer yields -1.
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
        // The bake must run exactly once, with script errors kept quiet and a result asked for.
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

// Counts the recorded script calls whose text is exactly the restore script, ignoring any other
// script the host ran.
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
        // Answering RESTORED:0 makes each restore succeed, so no retry adds a run to the count.
        hostsim::OnScript(hostsim::Match::Exact, SplineRestoreScript(), ScriptAnswer::Str(L"RESTORED:0"));
        try {
            SplineCopiesGuard guard(c.count);
            if (c.restoredFirst) {
                // Calling Restore twice checks that repeated calls do not run the script again and
                // that the guard's exit then adds no run either.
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
    // The first script call throws, so the guard's restore during unwinding fails; the test passes
    // only if the logic_error, not the host's exception, reaches the catch.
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

// The restore's answer tells whether the copies went; the guard tries twice.
TEST(SplineCopies, TheGuardTellsWhetherTheCopiesWent)
{
    const struct {
        const char* what;
        std::vector<ScriptAnswer> answers;  // the restore's answers in turn
        int throws;                         // restore runs that throw first
        bool restored;
        int runs;  // restore runs the host recorded
    } cases[] = {
        {"restored", {ScriptAnswer::Str(L"RESTORED:2")}, 0, true, 1},
        {"restored with nothing to remove", {ScriptAnswer::Str(L"RESTORED:0")}, 0, true, 1},
        {"fails, then restored",
         {ScriptAnswer::Of(ScriptAnswer::Failure), ScriptAnswer::Str(L"RESTORED:0")},
         0,
         true,
         2},
        {"another answer twice", {ScriptAnswer::Str(L"BAKED:2"), ScriptAnswer::Str(L"")}, 0, false, 2},
        {"no string twice", {ScriptAnswer::Int(2), ScriptAnswer::Of(ScriptAnswer::NoValue)}, 0, false, 2},
        {"throws, then restored", {ScriptAnswer::Str(L"RESTORED:2")}, 1, true, 1},
        {"throws twice", {}, 2, false, 0},
    };
    for (const auto& c : cases) {
        hostsim::Reset();
        auto answers = std::make_shared<std::vector<ScriptAnswer>>(c.answers);
        // Hands the queued answers, in order, to restore calls only; any other script, or a
        // restore after the queue is empty, gets false and is not answered here.
        hostsim::OnScript([answers](const std::wstring& snippet, ScriptAnswer& answer) {
            if (snippet != SplineRestoreScript() || answers->empty())
                return false;
            answer = answers->front();
            answers->erase(answers->begin());
            return true;
        });
        // Throwing runs are not counted as restore runs: with 1 throw the retry takes the first
        // queued answer, and with 2 throws both tries throw and the count stays 0.
        hostsim::ThrowOn("ExecuteMAXScriptScript", c.throws);
        SplineCopiesGuard guard(2);
        EXPECT_EQ(guard.Restore(), c.restored) << c.what;
        EXPECT_EQ(RestoreCalls(), c.runs) << c.what << ": runs";
        // After the first Restore, whatever it returned, a later call returns true without running
        // the script.
        EXPECT_TRUE(guard.Restore()) << c.what << ": a later call has nothing to do";
        EXPECT_EQ(RestoreCalls(), c.runs) << c.what << ": no further run";
    }
    hostsim::Reset();
    // A count of 0 means nothing was baked, so Restore reports success and runs nothing.
    SplineCopiesGuard nothingBaked(0);
    EXPECT_TRUE(nothingBaked.Restore()) << "nothing baked, nothing to remove";
    EXPECT_EQ(RestoreCalls(), 0) << "nothing baked: no run";
}

}  // namespace
