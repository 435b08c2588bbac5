/*
 * Tests ReadTexmapPropsViaMaxScript, which builds one host script that finds a texmap and reads
 * the named properties, runs it through hostsim's script runner and cuts the string answer into
 * one text per name. The fixture makes a texmap with handle 1234; OnlySnippet checks that exactly
 * one script ran and returns its text. The tests cover the snippet built for a map with a handle,
 * the name-based finder used for a map without one, how answers of each shape are parsed, and that
 * no script runs when there is no map to ask.
 */
#include "hostparams/texmap_props_probe.h"

#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

using namespace zv;

namespace {

using hostsim::ScriptAnswer;
using Texts = std::vector<std::wstring>;

class TexmapPropsProbe : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostsim::Reset();
        map = hostsim::MakeClass<Texmap>(L"CoronaMappingRandomizer");
        // A nonzero handle makes the snippet locate the map with getAnimByHandle.
        hostsim::SetHandle(map, 1234);
    }
    const std::wstring& OnlySnippet() const
    {
        EXPECT_EQ(hostsim::ScriptCalls().size(), 1u);
        return hostsim::ScriptCalls().front().text;
    }
    Texmap* map = nullptr;
};

TEST_F(TexmapPropsProbe, LocatesTheMapByHandleAndReadsEachProperty)
{
    // The answer is given to any snippet containing the handle lookup; "7,1" is cut at the comma
    // into one text per property.
    hostsim::OnScript(hostsim::Match::Contains, L"getAnimByHandle 1234;", ScriptAnswer::Str(L"7,1"));
    EXPECT_EQ(ReadTexmapPropsViaMaxScript(map, {L"seed", L"tiling_count"}), (Texts{L"7", L"1"}));
    // Each property is read in its own try, so a missing one stays undefined and is written as an
    // empty text; texts are joined with a single comma and no escaping.
    EXPECT_EQ(OnlySnippet(), L"(local mp = getAnimByHandle 1234;"
                             L"if mp == undefined then (\"ERROR:NOTFOUND\") else (    local acc = \"\";"
                             L"    local v0 = undefined;    try ( v0 = mp.seed ) catch();"
                             L"    acc += (if v0 == undefined then \"\" else (v0 as string));"
                             L"    acc += \",\";"
                             L"    local v1 = undefined;    try ( v1 = mp.tiling_count ) catch();"
                             L"    acc += (if v1 == undefined then \"\" else (v1 as string));"
                             L"    acc))");
}

TEST_F(TexmapPropsProbe, MapWithoutHandleIsFoundByItsEscapedName)
{
    // Handle 0 makes the probe look the map up by name instead.
    hostsim::SetHandle(map, 0);
    // The name holds a quote, a backslash and a newline: the expected snippet escapes the quote
    // and the backslash with a backslash and keeps the newline as it is.
    map->SetName(L"my \"map\\1\nx");
    ReadTexmapPropsViaMaxScript(map, {L"seed"});
    EXPECT_EQ(OnlySnippet(),
              std::wstring(L"(") + kTexmapPropsFinder + L"my \\\"map\\\\1\nx\";" + BuildTexmapPropsQuery({L"seed"}));

    const std::wstring finder = kTexmapPropsFinder;
    EXPECT_NE(finder.find(L"fn QX_findTexByNameP root targetName visited"), std::wstring::npos);
    EXPECT_NE(finder.find(L"fn QX_findMapP targetName"), std::wstring::npos);
    EXPECT_EQ(finder.find(L'\n'), std::wstring::npos);
    const std::wstring end = L"local mp = QX_findMapP \"";
    // The finder ends by opening a string literal, so the escaped name, closing quote and query
    // follow it directly.
    EXPECT_EQ(finder.substr(finder.size() - end.size()), end);
}

struct ParseCase {
    const char* what;
    ScriptAnswer answer;
    Texts names;
    Texts expected;
};

TEST_F(TexmapPropsProbe, AnswerIsCutAtCommasToOneTextPerName)
{
    // Only an answer starting with "ERROR:" gives an empty result; a failed run or a non-string
    // answer gives one empty text per name; and the answer is cut at every comma, so a value
    // holding a comma shifts the values after it.
    const ParseCase cases[] = {
        {"not found", ScriptAnswer::Str(L"ERROR:NOTFOUND"), {L"a", L"b"}, {}},
        {"other error", ScriptAnswer::Str(L"ERROR:"), {L"a"}, {}},
        {"failed run", ScriptAnswer::Of(ScriptAnswer::Failure), {L"a", L"b"}, {L"", L""}},
        {"not a string", ScriptAnswer::Int(3), {L"a", L"b"}, {L"", L""}},
        {"empty answer", ScriptAnswer::Str(L""), {L"a", L"b"}, {L"", L""}},
        {"missing property", ScriptAnswer::Str(L",2"), {L"a", L"b"}, {L"", L"2"}},
        {"too few values", ScriptAnswer::Str(L"7"), {L"a", L"b", L"c"}, {L"7", L"", L""}},
        {"trailing comma", ScriptAnswer::Str(L"a,b,"), {L"a", L"b", L"c"}, {L"a", L"b", L""}},
        {"value with a comma shifts the rest", ScriptAnswer::Str(L"[1,2,3],5"), {L"a", L"b"}, {L"[1", L"2"}},
        {"error text later in the answer", ScriptAnswer::Str(L"x,ERROR:1"), {L"a", L"b"}, {L"x", L"ERROR:1"}},
    };
    // The count of live script strings must be the same after each case, so every answer string is
    // released.
    const int liveBefore = hostsim::LiveScriptStrings();
    for (const ParseCase& c : cases) {
        SetUp();
        // An empty pattern with Contains matches any snippet, so this answer is given to whatever
        // script runs.
        hostsim::OnScript(hostsim::Match::Contains, L"", c.answer);
        EXPECT_EQ(ReadTexmapPropsViaMaxScript(map, c.names), c.expected) << c.what;
        EXPECT_EQ(hostsim::LiveScriptStrings(), liveBefore) << c.what;
    }
}

TEST_F(TexmapPropsProbe, NothingRunsWithoutAMapToAsk)
{
    Mtl* material = hostsim::MakeClass<Mtl>(L"Standard");
    Texmap* unnamed = hostsim::MakeClass<Texmap>(L"Noise");
    hostsim::SetHandle(unnamed, 0);
    EXPECT_EQ(ReadTexmapPropsViaMaxScript(nullptr, {L"seed"}), Texts{});
    EXPECT_EQ(ReadTexmapPropsViaMaxScript(map, {}), Texts{});
    // A material is not asked, even with a name to look up.
    EXPECT_EQ(ReadTexmapPropsViaMaxScript(material, {L"seed"}), Texts{});
    // A texmap with handle 0 and no name set cannot be located either way, so no script is built.
    EXPECT_EQ(ReadTexmapPropsViaMaxScript(unnamed, {L"seed"}), Texts{});
    EXPECT_TRUE(hostsim::ScriptCalls().empty());
}

}  // namespace
