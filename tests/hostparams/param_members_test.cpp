#include "hostparams/param_members.h"

#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <locale>

using namespace zv;

namespace {

class ParamMembers : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostsim::Reset();
        map = hostsim::MakeClass<Texmap>(L"TestMap");
        hostsim::Block(map)
            .Text(L"path", L"C:\\maps\\wood \"oak\".png", TYPE_FILENAME)
            .Int(L"count", -3)
            .Bool(L"on", true)
            .Rgb(L"tint", Color(1, 0.5f, 0), TYPE_FRGBA)
            .Point(L"offset", Point3(0, -0.25f, 1e-5f))
            .Float(L"strength", 0.25f, TYPE_PCNT_FRAC)
            .Float(L"size", 0.25f, TYPE_WORLD)
            .Ref(L"slot", nullptr);
    }
    Texmap* map = nullptr;
};

struct MemberCase {
    const wchar_t* param;
    const wchar_t* plain;    // AppendParamMember
    const wchar_t* percent;  // AppendPercentParamMember
};

TEST_F(ParamMembers, OneMemberPerReadableParameter)
{
    const MemberCase cases[] = {
        {L"path", L"\"k\":\"C:\\\\maps\\\\wood \\\"oak\\\".png\"", L"\"k\":\"C:\\\\maps\\\\wood \\\"oak\\\".png\""},
        {L"count", L"\"k\":-3", L"\"k\":-3"},
        {L"on", L"\"k\":true", L"\"k\":true"},
        {L"tint", L"\"k\":[1,0.5,0]", L"\"k\":[1,0.5,0]"},
        {L"offset", L"\"k\":[0,-0.25,1e-05]", L"\"k\":[0,-0.25,1e-05]"},
        {L"strength", L"\"k\":0.25", L"\"k\":25"},
        {L"size", L"\"k\":0.25", L"\"k\":0.25"},
    };
    for (const MemberCase& c : cases) {
        JsonMemberList plain, percent;
        AppendParamMember(plain, map, c.param, L"k");
        AppendPercentParamMember(percent, map, c.param, L"k");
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
    for (const IntCase& c : classic) {
        value.intValue = c.value;
        EXPECT_EQ(FormatParamValueJson(value), c.text) << c.what;
    }
    value.intValue = -1234567;
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new GroupingPunct));
    const std::wstring grouped = FormatParamValueJson(value);
    std::locale::global(previous);
    EXPECT_EQ(grouped, L"-1.234.567") << "a grouping global locale groups, as the stream does";
}

TEST_F(ParamMembers, MissingOrUnreadableParametersAddNothing)
{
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
    AppendParamMember(members, map, L"count", L"n");
    AppendParamMember(members, map, L"on", L"n");
    EXPECT_EQ(members, (JsonMemberList{L"\"n\":-3", L"\"n\":true"}));
}

}  // namespace
