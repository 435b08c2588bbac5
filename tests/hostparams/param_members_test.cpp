/*
 * Tests the helpers that turn a map parameter into one "key":value JSON member appended to a list,
 * and the formatter behind them. A single fixture block holds every readable kind plus floats
 * chosen to hit the edges of the printed form. The percent variant differs from the plain one only
 * for percent fractions, which it scales by 100. Unreadable or missing parameters append nothing.
 * Integers are printed through the global stream locale, which one test swaps and restores.
 */
#include "hostparams/param_members.h"

#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <limits>
#include <locale>

using namespace zv;

namespace {

class ParamMembers : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostsim::Reset();
        map = hostsim::MakeClass<Texmap>(L"TestMap");
        // The file name mixes backslashes and double quotes so both must be escaped in the JSON
        // text. A fresh map is built before every fixture test.
        hostsim::Block(map)
            .Text(L"path", L"C:\\maps\\wood \"oak\".png", TYPE_FILENAME)
            .Int(L"count", -3)
            .Bool(L"on", true)
            .Rgb(L"tint", Color(1, 0.5f, 0), TYPE_FRGBA)
            .Point(L"offset", Point3(0, -0.25f, 1e-5f))
            .Float(L"strength", 0.25f, TYPE_PCNT_FRAC)
            .Float(L"size", 0.25f, TYPE_WORLD)
            .Ref(L"slot", nullptr)
            .Float(L"third", 1.0f / 3.0f)
            .Float(L"twoThirds", 2.0f / 3.0f)
            .Float(L"sixDigits", 123456.0f)
            .Float(L"sevenDigits", 1234567.0f)
            .Float(L"negativeZero", -0.0f)
            .Float(L"denormal", std::numeric_limits<float>::denorm_min())
            .Float(L"tenMillionth", 1e-7f)
            .Float(L"smallNegative", -2.5e-5f)
            .Float(L"largest", FLT_MAX)
            .Float(L"thirdFraction", 1.0f / 3.0f, TYPE_PCNT_FRAC)
            .Point(L"corner", Point3(-0.0f, 1.0f / 3.0f, 1e-7f))
            .Rgb(L"shade", Color(2.0f / 3.0f, 123456.0f, FLT_MAX), TYPE_FRGBA);
    }
    // Owned by the simulator and rebuilt in SetUp for each test.
    Texmap* map = nullptr;
};

struct MemberCase {
    const wchar_t* param;
    const wchar_t* plain;    // AppendParamMember
    const wchar_t* percent;  // AppendPercentParamMember
};

TEST_F(ParamMembers, OneMemberPerReadableParameter)
{
    // Strings are quoted and escaped, booleans bare, and colours and points become three-element
    // arrays. Only strength (0.25 to 25) and thirdFraction (0.333333 to 33.3333) differ between
    // the two variants.
    const MemberCase cases[] = {
        {L"path", L"\"k\":\"C:\\\\maps\\\\wood \\\"oak\\\".png\"", L"\"k\":\"C:\\\\maps\\\\wood \\\"oak\\\".png\""},
        {L"count", L"\"k\":-3", L"\"k\":-3"},
        {L"on", L"\"k\":true", L"\"k\":true"},
        {L"tint", L"\"k\":[1,0.5,0]", L"\"k\":[1,0.5,0]"},
        {L"offset", L"\"k\":[0,-0.25,1e-05]", L"\"k\":[0,-0.25,1e-05]"},
        {L"strength", L"\"k\":0.25", L"\"k\":25"},
        {L"size", L"\"k\":0.25", L"\"k\":0.25"},
        // Floats as a classic-locale stream prints them at precision 6 (%g):
        // six significant digits, trailing zeros dropped, an exponent of at
        // least two digits below 1e-4 and from 1e6 on, and the sign of zero kept.
        {L"third", L"\"k\":0.333333", L"\"k\":0.333333"},
        {L"twoThirds", L"\"k\":0.666667", L"\"k\":0.666667"},
        {L"sixDigits", L"\"k\":123456", L"\"k\":123456"},
        {L"sevenDigits", L"\"k\":1.23457e+06", L"\"k\":1.23457e+06"},
        {L"negativeZero", L"\"k\":-0", L"\"k\":-0"},
        {L"denormal", L"\"k\":1.4013e-45", L"\"k\":1.4013e-45"},
        {L"tenMillionth", L"\"k\":1e-07", L"\"k\":1e-07"},
        {L"smallNegative", L"\"k\":-2.5e-05", L"\"k\":-2.5e-05"},
        {L"largest", L"\"k\":3.40282e+38", L"\"k\":3.40282e+38"},
        {L"thirdFraction", L"\"k\":0.333333", L"\"k\":33.3333"},
        {L"corner", L"\"k\":[-0,0.333333,1e-07]", L"\"k\":[-0,0.333333,1e-07]"},
        {L"shade", L"\"k\":[0.666667,123456,3.40282e+38]", L"\"k\":[0.666667,123456,3.40282e+38]"},
    };
    for (const MemberCase& c : cases) {
        JsonMemberList plain, percent;
        AppendParamMember(plain, map, c.param, L"k");
        AppendPercentParamMember(percent, map, c.param, L"k");
        // Each call appends exactly one member, keyed by the given key rather than the parameter
        // name.
        EXPECT_EQ(plain, JsonMemberList{c.plain}) << c.param;
        EXPECT_EQ(percent, JsonMemberList{c.percent}) << c.param;
    }
}

// A global locale that groups digits, as a host's locale may.
struct GroupingPunct : std::numpunct<wchar_t> {
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(ParamValueJson, IntegersFollowTheGlobalStreamLocale)
{
    struct IntCase {
        int32_t value;
        const wchar_t* text;
        const char* what;
    };
    const IntCase classic[] = {
        {0, L"0", "zero"},
        {-3, L"-3", "a leading minus"},
        {1234567, L"1234567", "no grouping"},
        {INT32_MAX, L"2147483647", "the largest"},
        {INT32_MIN, L"-2147483648", "the smallest"},
    };
    ParamValue value;
    value.kind = ParamValueKind::Int;
    // Under the default classic locale, integers print with no grouping, down to INT32_MIN.
    for (const IntCase& c : classic) {
        value.intValue = c.value;
        EXPECT_EQ(FormatParamValueJson(value), c.text) << c.what;
    }
    value.intValue = -1234567;
    // The locale takes the new facet and deletes it when no longer used. The previous global
    // locale is kept so it can be restored.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new GroupingPunct));
    const std::wstring grouped = FormatParamValueJson(value);
    // Restores the locale before the check, so a failure cannot leave later tests under the
    // grouping locale.
    std::locale::global(previous);
    EXPECT_EQ(grouped, L"-1.234.567") << "a grouping global locale groups, as the stream does";
}

TEST_F(ParamMembers, MissingOrUnreadableParametersAddNothing)
{
    // A missing name, the reference slot "slot" and a null map each add nothing, and the existing
    // member is left alone.
    JsonMemberList members{L"\"kept\":1"};
    AppendParamMember(members, map, L"missing", L"k");
    AppendPercentParamMember(members, map, L"missing", L"k");
    AppendParamMember(members, map, L"slot", L"k");
    AppendParamMember(members, nullptr, L"count", L"k");
    EXPECT_EQ(members, JsonMemberList{L"\"kept\":1"});
}

TEST_F(ParamMembers, MembersKeepOrderAndRepeatedKeys)
{
    JsonMemberList members;
    // Members append in call order and a repeated key is not merged.
    AppendParamMember(members, map, L"count", L"n");
    AppendParamMember(members, map, L"on", L"n");
    EXPECT_EQ(members, (JsonMemberList{L"\"n\":-3", L"\"n\":true"}));
}

}  // namespace
