/*
 * Tests ConvertVRayMaterialsToCorona, which is gated by the ZENTROVA_VRAY_CONVERT environment
 * variable and reads one string answer from a script run through hostsim. The fixture resets
 * hostsim before each test and clears the variable after it, so no switch value leaks between
 * tests. AnswerWith makes every script call return the same answer. One table checks which switch
 * values let the script run, the other how each answer maps to attempted, converted, count and
 * message.
 */
#include "scene/vray_conversion.h"

#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

#include <windows.h>

using namespace zv;

namespace {

using hostsim::ScriptAnswer;

// Process environment variable read by the conversion; SetEnvironmentVariableW with a null value
// deletes it, which is how the not-set row and TearDown clear it.
const wchar_t kSwitch[] = L"ZENTROVA_VRAY_CONVERT";

class VRayConversion : public ::testing::Test {
protected:
    void SetUp() override { hostsim::Reset(); }
    void TearDown() override { SetEnvironmentVariableW(kSwitch, nullptr); }
    // Every snippet is answered with `answer`.
    static void AnswerWith(const ScriptAnswer& answer) { hostsim::OnScript(hostsim::Match::Contains, L"", answer); }
};

struct SwitchCase {
    const char* what;
    const wchar_t* value;  // null: not set
    bool runs;
};

TEST_F(VRayConversion, RunsOnlyWhenTheSwitchIsShortAndStartsWithOne)
{
    // Only values starting with 1 and shorter than eight characters run the script: 1abcdef
    // (seven) runs, 12345678 (eight) does not, nor do 0 or true.
    const SwitchCase cases[] = {
        {"not set", nullptr, false},
        {"empty", L"", false},
        {"0", L"0", false},
        {"true", L"true", false},
        {"eight characters starting with 1", L"12345678", false},
        {"1", L"1", true},
        {"10", L"10", true},
        {"seven characters starting with 1", L"1abcdef", true},
    };
    for (const SwitchCase& c : cases) {
        // Reset clears recorded script calls and answers, so the answer is registered again for
        // each row.
        hostsim::Reset();
        AnswerWith(ScriptAnswer::Str(L"CONVERTED:2"));
        SetEnvironmentVariableW(kSwitch, c.value);
        const VRayConvertResult result = ConvertVRayMaterialsToCorona();
        EXPECT_EQ(hostsim::ScriptCalls().size(), c.runs ? 1u : 0u) << c.what;
        EXPECT_EQ(result.attempted, c.runs) << c.what;
        EXPECT_EQ(result.converted, c.runs) << c.what;
        // CONVERTED:2 yields a count of 2 when the script runs; without a run nothing is attempted
        // and the count stays 0.
        EXPECT_EQ(result.count, c.runs ? 2 : 0) << c.what;
    }
}

struct AnswerCase {
    const char* what;
    ScriptAnswer answer;
    bool attempted;
    bool converted;
    int32_t count;
    const wchar_t* message;
};

TEST_F(VRayConversion, TheAnswerDecidesTheResult)
{
    // attempted stays false for NONE, an empty string, a failed script, a non-string and a null
    // string; any other text is an attempt. Only a CONVERTED: prefix sets converted, a leading
    // blank and plus sign are read past (" +12 objects" gives 12), and a missing or out-of-range
    // number gives -1.
    const AnswerCase cases[] = {
        {"no V-Ray material", ScriptAnswer::Str(L"NONE"), false, false, 0, L""},
        {"converted without a number", ScriptAnswer::Str(L"CONVERTED:"), true, true, -1, L""},
        {"converted", ScriptAnswer::Str(L"CONVERTED:7"), true, true, 7, L""},
        {"number read up to the first non-digit", ScriptAnswer::Str(L"CONVERTED: +12 objects"), true, true, 12, L""},
        {"number out of range", ScriptAnswer::Str(L"CONVERTED:99999999999"), true, true, -1, L""},
        {"error without a message", ScriptAnswer::Str(L"ERROR:"), true, false, 0, L""},
        {"error with a message", ScriptAnswer::Str(L"ERROR:x"), true, false, 0, L"x"},
        {"marker without its colon", ScriptAnswer::Str(L"ERROR"), true, false, 0, L"Unexpected script answer: ERROR"},
        {"NONE with more after it", ScriptAnswer::Str(L"NONE "), true, false, 0, L"Unexpected script answer: NONE "},
        {"garbage", ScriptAnswer::Str(L"garbage"), true, false, 0, L"Unexpected script answer: garbage"},
        {"empty answer", ScriptAnswer::Str(L""), false, false, 0, L""},
        {"script failure", ScriptAnswer::Of(ScriptAnswer::Failure), false, false, 0, L""},
        {"no string", ScriptAnswer::Int(3), false, false, 0, L""},
        {"null string", ScriptAnswer::Of(ScriptAnswer::NullString), false, false, 0, L""},
    };
    SetEnvironmentVariableW(kSwitch, L"1");
    for (const AnswerCase& c : cases) {
        hostsim::Reset();
        AnswerWith(c.answer);
        const VRayConvertResult result = ConvertVRayMaterialsToCorona();
        EXPECT_EQ(result.attempted, c.attempted) << c.what;
        EXPECT_EQ(result.converted, c.converted) << c.what;
        EXPECT_EQ(result.count, c.count) << c.what;
        EXPECT_EQ(result.message, c.message) << c.what;
        // Each answer comes from exactly one script call, run as dynamic source with quiet, logged
        // errors and a result expected.
        ASSERT_EQ(hostsim::ScriptCalls().size(), 1u) << c.what;
        const hostsim::ScriptCall& call = hostsim::ScriptCalls()[0];
        EXPECT_EQ(call.source, MAXScript::ScriptSource::Dynamic) << c.what;
        EXPECT_TRUE(call.quietErrors) << c.what;
        EXPECT_TRUE(call.hasResult) << c.what;
        EXPECT_TRUE(call.logQuietErrors) << c.what;
    }
}

}  // namespace
