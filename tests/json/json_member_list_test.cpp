/*
 * Tests JsonMemberList, which holds all members in one text and records where each ends. Members
 * are added by initializer list, push_back, Add with a key and value, AddWritten with a writer
 * that appends the value in place, and Append of another list, and read back by iteration, index,
 * front and back, with TextLength as the sum of their lengths. Further tests check that a writer
 * that throws, and each failing allocation found by allocfail::EachAllocationFailing, leave the
 * list exactly as before, and that equality compares member by member.
 */
#include "alloc_failure.h"
#include "json/json_member_list.h"
#include "json/json_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>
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

// A fresh two-member list on each call, used as the list appended by other lists.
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
             // An empty value still writes the quoted key and colon, giving "e": as the member.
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
             // The first argument is room for members and the second room for text; making room
             // must not change any member.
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
        // Members come back as views into the list's one text and are copied to compare them.
        for (std::wstring_view member : list) {
            EXPECT_EQ(std::wstring(member), c.members[i]) << c.what << ": member " << i;
            EXPECT_EQ(std::wstring(list[i]), c.members[i]) << c.what << ": member " << i << " by index";
            length += c.members[i].size();
            ++i;
        }
        // TextLength counts member text without separators: "a":1 and "b":2 give 5 + 5 = 10.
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
                                     // The writer has already appended part of the value when it
                                     // throws, so that part must be removed.
                                     out += L"[1,";
                                     throw std::runtime_error("the host failed");
                                 }),
                 std::runtime_error);
    list.Add(L"c", L"3");
    EXPECT_EQ(list, (JsonMemberList{L"\"a\":1", L"\"c\":3"}));
    // The members are joined with commas inside braces, with no trace of the failed member.
    EXPECT_EQ(JoinJsonObjectRaw(list), L"{\"a\":1,\"c\":3}");
}

// Each allocation of an addition fails in turn: the list is then as it was
// before, not one character of the member left behind, and the next member
// reads back on its own.
TEST(JsonMemberList, AFailedAllocationLeavesNothingOfTheMember)
{
    const std::wstring longMember = L"\"b\":\"longer than a text held in place\"";
    const struct {
        const char* what;
        // Adds to the list; `other` is a list of two members made beforehand.
        std::function<void(JsonMemberList&, const JsonMemberList& other)> add;
        std::vector<std::wstring> added;
    } additions[] = {
        {"push_back", [&](JsonMemberList& m, const JsonMemberList&) { m.push_back(longMember); }, {longMember}},
        {"Add",
         [](JsonMemberList& m, const JsonMemberList&) { m.Add(L"b", L"\"longer than a text held in place\""); },
         {longMember}},
        {"AddWritten",
         [](JsonMemberList& m, const JsonMemberList&) {
             m.AddWritten(L"b", [](std::wstring& out) {
                 const float values[] = {0.125f, 0.25f, 0.5f, 0.75f, 1.5f, 2.5f};
                 AppendJsonFloats(out, values, 6);
             });
         },
         {L"\"b\":[0.125,0.25,0.5,0.75,1.5,2.5]"}},
        {"Append", [](JsonMemberList& m, const JsonMemberList& other) { m.Append(other); }, {L"\"c\":3", L"\"d\":[4]"}},
    };
    // Without room the text grows first; with room for the text only, the
    // record of the member's end is the first allocation.
    const struct {
        const char* what;
        bool roomForText;
    } starts[] = {{"no room", false}, {"room for the text only", true}};
    // Two starts times four additions give eight runs, each labelled with both names.
    for (const auto& start : starts) {
        for (const auto& addition : additions) {
            const std::string label = std::string(addition.what) + ", " + start.what;
            const JsonMemberList other = TwoMembers();
            JsonMemberList list, before;
            // The list and its snapshot are rebuilt before every run; the snapshot is taken after
            // Reserve, so it has the same members and the comparison does not depend on reserved
            // room.
            const auto prepare = [&] {
                list = JsonMemberList{L"\"a\":1"};
                if (start.roomForText)
                    list.Reserve(0, 200);
                before = list;
            };
            const auto check = [&](std::uint64_t k, bool threw) {
                const std::string at = label + ", allocation " + std::to_string(k) + " failing";
                JsonMemberList expected = before;
                // k is 0 for the run in which no allocation fails; then the added members must
                // simply follow the old ones.
                if (!k) {
                    for (const std::wstring& member : addition.added)
                        expected.push_back(member);
                    EXPECT_EQ(list, expected) << label << ": nothing failed, the member is in";
                    return;
                }
                EXPECT_TRUE(threw) << at << ": the failure is reported";
                EXPECT_EQ(list, before) << at << ": the list as it was";
                // Adding another member after the failure shows the recorded member ends still
                // agree with the text.
                list.Add(L"z", L"0");
                expected.Add(L"z", L"0");
                EXPECT_EQ(list, expected) << at << ": the next member on its own";
                EXPECT_EQ(std::wstring(list.back()), L"\"z\":0") << at << ": the next member read back";
            };
            const std::uint64_t failed = allocfail::EachAllocationFailing(
                prepare, [&] { addition.add(list, other); }, check);
            // At least one allocation must have been failed, otherwise the loop checked nothing.
            EXPECT_GT(failed, 0u) << label << ": some allocation was failed";
        }
    }
}

TEST(JsonMemberList, ListsAreEqualOnlyMemberForMember)
{
    EXPECT_EQ((JsonMemberList{L"\"a\":1", L"\"b\":2"}), (JsonMemberList{L"\"a\":1", L"\"b\":2"}));
    // Both lists join to the same text, but they are cut into different members, so they differ.
    EXPECT_NE((JsonMemberList{L"\"a\":1", L"\"b\":2"}), (JsonMemberList{L"\"a\":1\"b\":2"}))
        << "same text, cut elsewhere";
    // An extra empty member adds no text but still makes the lists differ.
    EXPECT_NE((JsonMemberList{L"\"a\":1"}), (JsonMemberList{L"\"a\":1", L""})) << "an empty member more";
}

}  // namespace
