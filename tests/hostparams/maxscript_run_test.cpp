/*
 * Checks the MAXScript runner helpers against the host simulator. Each snippet reaches the host
 * with fixed call options, and only string or integer answers from successful runs become results.
 * A null snippet never reaches the host. The escaping and handle-line builders must produce exact
 * text. Every test starts from a reset simulator, so recorded calls and scripted answers never
 * carry over.
 */
#include "hostparams/maxscript_run.h"
#include "hostparams/maxscript_text.h"

#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

#include <limits>

using namespace zv;

namespace {

using hostsim::ScriptAnswer;

class MaxScriptRun : public ::testing::Test {
protected:
    void SetUp() override { hostsim::Reset(); }
};

struct AnswerCase {
    const char* what;
    ScriptAnswer answer;
    const wchar_t* text;
    int32_t integer;
};

TEST_F(MaxScriptRun, OnlyAStringOrIntegerValueOfASuccessfulRunCounts)
{
    const AnswerCase cases[] = {
        {"string", ScriptAnswer::Str(L"BAKED:3"), L"BAKED:3", -1},
        {"empty string", ScriptAnswer::Str(L""), L"", -1},
        {"null string", ScriptAnswer::Of(ScriptAnswer::NullString), L"", -1},
        {"integer", ScriptAnswer::Int(7), L"", 7},
        {"other type", ScriptAnswer::Of(ScriptAnswer::OtherType), L"", -1},
        {"undefined", ScriptAnswer::Of(ScriptAnswer::NoValue), L"", -1},
        {"failed run", ScriptAnswer::Of(ScriptAnswer::Failure), L"", -1},
    };
    // Counts host script strings alive before the runs. Each case must end with the same count, so
    // every string the host hands back is released, including ones the reader then discards.
    const int liveBefore = hostsim::LiveScriptStrings();
    for (const AnswerCase& c : cases) {
        // Resets per case so ScriptCalls holds only this case's two runs: the string read and the
        // integer read.
        hostsim::Reset();
        hostsim::OnScript(hostsim::Match::Exact, L"q", c.answer);
        EXPECT_EQ(RunMaxScriptForString(L"q"), c.text) << c.what;
        EXPECT_EQ(RunMaxScriptForInteger(L"q"), c.integer) << c.what;
        EXPECT_EQ(hostsim::LiveScriptStrings(), liveBefore) << c.what;
        // Both readers pass the snippet unchanged as a dynamic source, ask for a result, and keep
        // errors quiet but logged, whatever the answer turns out to be.
        for (const hostsim::ScriptCall& call : hostsim::ScriptCalls()) {
            EXPECT_EQ(call.text, L"q");
            EXPECT_EQ(call.source, MAXScript::ScriptSource::Dynamic);
            EXPECT_TRUE(call.quietErrors);
            EXPECT_TRUE(call.hasResult);
            EXPECT_TRUE(call.logQuietErrors);
        }
        EXPECT_EQ(hostsim::ScriptCalls().size(), 2u);
    }
}

TEST_F(MaxScriptRun, EffectRunsPassNoResultValue)
{
    // An empty Contains pattern matches every snippet, and effect runs never look at the answer's
    // string.
    hostsim::OnScript(hostsim::Match::Contains, L"", ScriptAnswer::Str(L"ignored"));
    RunMaxScriptForEffect(L"a", ScriptErrors::Quiet);
    RunMaxScriptForEffect(L"b", ScriptErrors::Shown);
    const auto& calls = hostsim::ScriptCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, L"a");
    EXPECT_TRUE(calls[0].quietErrors);
    EXPECT_EQ(calls[1].text, L"b");
    EXPECT_FALSE(calls[1].quietErrors);
    for (const hostsim::ScriptCall& call : calls) {
        EXPECT_EQ(call.source, MAXScript::ScriptSource::Dynamic);
        EXPECT_FALSE(call.hasResult);
        EXPECT_TRUE(call.logQuietErrors);
    }
}

TEST_F(MaxScriptRun, NullSnippetRunsNothing)
{
    // A null snippet is refused before the host is asked. The readers give their not-found answers
    // (empty text, -1) and nothing is recorded.
    EXPECT_EQ(RunMaxScriptForString(nullptr), L"");
    EXPECT_EQ(RunMaxScriptForInteger(nullptr), -1);
    RunMaxScriptForEffect(nullptr, ScriptErrors::Quiet);
    EXPECT_TRUE(hostsim::ScriptCalls().empty());
}

TEST_F(MaxScriptRun, EscapingQuotesOnlyQuotesAndBackslashes)
{
    // Only double quotes and backslashes gain a leading backslash, so a"b\c becomes a\"b\\c. The
    // third line shows that newlines, tabs and single quotes pass through untouched.
    EXPECT_EQ(EscapeMaxScriptString(L"a\"b\\c"), L"a\\\"b\\\\c");
    EXPECT_EQ(EscapeMaxScriptString(L"\\\\\"\""), L"\\\\\\\\\\\"\\\"");
    EXPECT_EQ(EscapeMaxScriptString(L"line\nbreak\t'x'"), L"line\nbreak\t'x'");
    EXPECT_EQ(EscapeMaxScriptString(L""), L"");
}

TEST_F(MaxScriptRun, HandleLineWritesTheUnsignedHandle)
{
    Texmap* map = hostsim::MakeClass<Texmap>(L"Noise");
    hostsim::SetHandle(map, 1234);
    // The handle is written in full as an unsigned decimal, so the largest AnimHandle prints as
    // twenty digits with no sign. A zero handle or a null map yields an empty line.
    EXPECT_EQ(MakeAnimByHandleLine(map, L"mp"), L"local mp = getAnimByHandle 1234;");
    hostsim::SetHandle(map, std::numeric_limits<AnimHandle>::max());
    EXPECT_EQ(MakeAnimByHandleLine(map, L"gr"), L"local gr = getAnimByHandle 18446744073709551615;");
    hostsim::SetHandle(map, 0);
    EXPECT_EQ(MakeAnimByHandleLine(map, L"mp"), L"");
    EXPECT_EQ(MakeAnimByHandleLine(nullptr, L"mp"), L"");
}

}  // namespace
