#include "hostparams/param_members.h"

#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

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
