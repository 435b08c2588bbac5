#include "json/json_member_list.h"
#include "json/json_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zv;

namespace {

struct ListCase {
    const char* what;
    std::function<void(JsonMemberList&)> build;
    std::vector<std::wstring> members;
};

JsonMemberList TwoMembers() { return JsonMemberList{L"\"c\":3", L"\"d\":[4]"}; }

// Members are held in one text: each must still come back whole, in order,
// however it was added.
TEST(JsonMemberList, MembersComeBackWholeInWritingOrder)
{
    const ListCase cases[] = {
        {"nothing", [](JsonMemberList&) {}, {}},
        {"a complete member text", [](JsonMemberList& m) { m.push_back(L"\"a\":1"); }, {L"\"a\":1"}},
        {"a key and a value", [](JsonMemberList& m) { m.Add(L"a", L"\"x\""); }, {L"\"a\":\"x\""}},
        {"a value written in place",
         [](JsonMemberList& m) { m.AddWritten(L"c", [](std::wstring& out) { AppendJsonFloat(out, 0.5f); }); },
         {L"\"c\":0.5"}},
        {"an empty member and an empty value",
         [](JsonMemberList& m) {
             m.push_back(L"");
             m.Add(L"e", L"");
         },
         {L"", L"\"e\":"}},
        {"repeated keys are kept",
         [](JsonMemberList& m) {
             m.Add(L"k", L"1");
             m.Add(L"k", L"2");
         },
         {L"\"k\":1", L"\"k\":2"}},
        {"another list's members after these",
         [](JsonMemberList& m) {
             m.Add(L"a", L"1");
             m.Append(TwoMembers());
             m.Add(L"b", L"2");
         },
         {L"\"a\":1", L"\"c\":3", L"\"d\":[4]", L"\"b\":2"}},
        {"another list into an empty one, and an empty one after",
         [](JsonMemberList& m) {
             m.Append(TwoMembers());
             m.Append(JsonMemberList());
         },
         {L"\"c\":3", L"\"d\":[4]"}},
        {"room made between members changes nothing",
         [](JsonMemberList& m) {
             m.Add(L"a", L"1");
             m.Reserve(100, 5000);
             m.Add(L"b", L"2");
         },
         {L"\"a\":1", L"\"b\":2"}},
    };
    for (const ListCase& c : cases) {
        JsonMemberList list;
        c.build(list);
        ASSERT_EQ(list.size(), c.members.size()) << c.what;
        EXPECT_EQ(list.empty(), c.members.empty()) << c.what;
        size_t length = 0;
        size_t i = 0;
        for (std::wstring_view member : list) {
            EXPECT_EQ(std::wstring(member), c.members[i]) << c.what << ": member " << i;
            EXPECT_EQ(std::wstring(list[i]), c.members[i]) << c.what << ": member " << i << " by index";
            length += c.members[i].size();
            ++i;
        }
        EXPECT_EQ(list.TextLength(), length) << c.what;
        if (!c.members.empty()) {
            EXPECT_EQ(std::wstring(list.front()), c.members.front()) << c.what;
            EXPECT_EQ(std::wstring(list.back()), c.members.back()) << c.what;
        }
    }
}

TEST(JsonMemberList, AValueThatFailsLeavesNoPartOfItsMember)
{
    JsonMemberList list{L"\"a\":1"};
    EXPECT_THROW(list.AddWritten(L"b",
                                 [](std::wstring& out) {
                                     out += L"[1,";
                                     throw std::runtime_error("the host failed");
                                 }),
                 std::runtime_error);
    list.Add(L"c", L"3");
    EXPECT_EQ(list, (JsonMemberList{L"\"a\":1", L"\"c\":3"}));
    EXPECT_EQ(JoinJsonObjectRaw(list), L"{\"a\":1,\"c\":3}");
}

TEST(JsonMemberList, ListsAreEqualOnlyMemberForMember)
{
    EXPECT_EQ((JsonMemberList{L"\"a\":1", L"\"b\":2"}), (JsonMemberList{L"\"a\":1", L"\"b\":2"}));
    EXPECT_NE((JsonMemberList{L"\"a\":1", L"\"b\":2"}), (JsonMemberList{L"\"a\":1\"b\":2"}))
        << "same text, cut elsewhere";
    EXPECT_NE((JsonMemberList{L"\"a\":1"}), (JsonMemberList{L"\"a\":1", L""})) << "an empty member more";
}

}  // namespace
