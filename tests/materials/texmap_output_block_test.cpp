/*
 * Tests AppendTexmapOutputJson, which runs one host script to read a texture map's output settings
 * and turns the comma-separated answer into members. The fixture makes a Checker map with handle
 * 1234 and a TextureOutput sub-anim. Each case answers the script through hostsim::OnScript. Tests
 * cover parsing the answer, sampling colour-map curves, the script's text for the handle and name
 * locators, and the inputs that run no script at all.
 */
#include "materials/texmap_output_block.h"
#include "materials/texmap_output_script.h"

#include "writer_test_support.h"

#include <hostsim/curves.h>
#include <hostsim/objects.h>

using namespace zv;

namespace {

using hostsim::CurveFunction;
using hostsim::ScriptAnswer;
using writertest::Text;

// Expected text in the layout Members() returns: one member per line, each ending with a newline,
// so an empty list gives "".
std::string LinesOf(const std::vector<const char*>& members)
{
    std::string text;
    for (const char* member : members)
        text += std::string(member) + "\n";
    return text;
}

const CurveFunction identity = [](float x) { return x; };
// Differs from identity only at x = 0.5, which is sample 17 of the 33 samples.
const CurveFunction liftMiddle = [](float x) { return x == 0.5f ? 0.75f : x; };

// 33 samples of the identity at steps of 1/32, from 0 to 1.
const char kIdentitySamples[] =
    "[0,0.03125,0.0625,0.09375,0.125,0.15625,0.1875,0.21875,0.25,0.28125,0.3125,0.34375,0.375,0.40625,0.4375,"
    "0.46875,0.5,0.53125,0.5625,0.59375,0.625,0.65625,0.6875,0.71875,0.75,0.78125,0.8125,0.84375,0.875,0.90625,"
    "0.9375,0.96875,1]";
// The same samples with the 0.5 sample replaced by 0.75.
const char kLiftedSamples[] =
    "[0,0.03125,0.0625,0.09375,0.125,0.15625,0.1875,0.21875,0.25,0.28125,0.3125,0.34375,0.375,0.40625,0.4375,"
    "0.46875,0.75,0.53125,0.5625,0.59375,0.625,0.65625,0.6875,0.71875,0.75,0.78125,0.8125,0.84375,0.875,0.90625,"
    "0.9375,0.96875,1]";

// The nine plain members of the answer "0,1,0,1,0,0.0,1.0,1.0,1.0".
const std::vector<const char*> kMonoOnMembers = {R"("invert":false)",
                                                 R"("clamp":true)",
                                                 R"("alpha_from_rgb":false)",
                                                 R"("output_enable_color_map":true)",
                                                 R"("output_rgb_color_map":false)",
                                                 R"("rgb_offset":0)",
                                                 R"("rgb_level":1)",
                                                 R"("output_amount":1)",
                                                 R"("output_bump_amount":1)"};

class TexmapOutputBlock : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostsim::Reset();
        map = hostsim::MakeClass<Texmap>(L"Checker");
        // The handle that the by-handle script line embeds and that the answer matching looks for.
        hostsim::SetHandle(map, 1234);
        output = hostsim::Make<TextureOutput>();
        hostsim::SetSubs(map, {output});
    }
    std::string Members()
    {
        // A leading member whose line Members() then cuts off, so only what AppendTexmapOutputJson
        // added is returned.
        JsonMemberList members{L"\"first\":1"};
        AppendTexmapOutputJson(members, map);
        const std::string text = Text(members);
        return text.substr(text.find('\n') + 1);
    }
    Texmap* map = nullptr;
    TextureOutput* output = nullptr;
};

struct AnswerCase {
    const char* what;
    ScriptAnswer answer;
    std::vector<const char*> members;  // empty: nothing appended
};

TEST_F(TexmapOutputBlock, AnswersBecomeNineMembersOrNothing)
{
    // A flag is true only when its field is exactly 1, so true, " 1", "1 " and 01 are all false.
    // Numbers read a leading number, so 2.5x gives 2.5, and empty or abc gives 0; values outside
    // float range also give 0. Exactly nine fields are required, with one trailing comma allowed
    // but not two; any error text, failed run or non-string answer appends nothing.
    const AnswerCase cases[] = {
        {"nine fields", ScriptAnswer::Str(L"0,1,0,1,0,0.0,1.0,1.0,1.0"), kMonoOnMembers},
        {"trailing comma",
         ScriptAnswer::Str(L"1,0,1,0,1,0.5,2,0.25,-3,"),
         {R"("invert":true)", R"("clamp":false)", R"("alpha_from_rgb":true)", R"("output_enable_color_map":false)",
          R"("output_rgb_color_map":true)", R"("rgb_offset":0.5)", R"("rgb_level":2)", R"("output_amount":0.25)",
          R"("output_bump_amount":-3)"}},
        {"flags other than 1, numbers that are not numbers",
         ScriptAnswer::Str(L"true, 1,1 ,01,1,,abc,2.5x, 7"),
         {R"("invert":false)", R"("clamp":false)", R"("alpha_from_rgb":false)", R"("output_enable_color_map":false)",
          R"("output_rgb_color_map":true)", R"("rgb_offset":0)", R"("rgb_level":0)", R"("output_amount":2.5)",
          R"("output_bump_amount":7)"}},
        {"out of float range",
         ScriptAnswer::Str(L"0,0,0,0,0,1e50,-1e50,1e-3,0"),
         {R"("invert":false)", R"("clamp":false)", R"("alpha_from_rgb":false)", R"("output_enable_color_map":false)",
          R"("output_rgb_color_map":false)", R"("rgb_offset":0)", R"("rgb_level":0)", R"("output_amount":0.001)",
          R"("output_bump_amount":0)"}},
        {"not found", ScriptAnswer::Str(L"ERROR:NOTFOUND"), {}},
        {"no output", ScriptAnswer::Str(L"ERROR:NOOUTPUT"), {}},
        {"eight fields", ScriptAnswer::Str(L"0,1,0,1,0,0.0,1.0,1.0"), {}},
        {"ten fields", ScriptAnswer::Str(L"0,1,0,1,0,0.0,1.0,1.0,1.0,1.0"), {}},
        {"two trailing commas", ScriptAnswer::Str(L"0,1,0,1,0,0.0,1.0,1.0,1.0,,"), {}},
        {"empty answer", ScriptAnswer::Str(L""), {}},
        {"failed run", ScriptAnswer::Of(ScriptAnswer::Failure), {}},
        {"not a string", ScriptAnswer::Int(9), {}},
    };
    for (const AnswerCase& c : cases) {
        // Called again so each case starts with a fresh map and an empty script-call log.
        SetUp();
        hostsim::OnScript(hostsim::Match::Contains, L"getAnimByHandle 1234;", c.answer);
        EXPECT_EQ(Members(), LinesOf(c.members)) << c.what;
        // Exactly one script runs per call, whatever the answer is.
        EXPECT_EQ(hostsim::ScriptCalls().size(), 1u) << c.what;
    }
}

struct CurveCase {
    const char* what;
    const wchar_t* flags;  // fields 4 and 5
    std::vector<CurveFunction> curves;
    const char* member;  // null: no curve member
};

TEST_F(TexmapOutputBlock, ColorMapCurvesAreWrittenOnlyWhenSwitchedOnAndBent)
{
    const std::string rgb = std::string(R"("color_map_curve_rgb":[)") + kIdentitySamples + "," + kLiftedSamples + "," +
                            kIdentitySamples + "]";
    const std::string mono = std::string(R"("color_map_curve":)") + kLiftedSamples;
    const CurveCase cases[] = {
        {"mono, bent", L"1,0", {liftMiddle}, mono.c_str()},
        {"mono, identity", L"1,0", {identity}, nullptr},
        {"mono, no control", L"1,0", {}, nullptr},
        {"colour map off, RGB on", L"0,1", {identity, liftMiddle, identity}, nullptr},
        {"RGB, only green bent", L"1,1", {identity, liftMiddle, identity}, rgb.c_str()},
        {"RGB, all identity", L"1,1", {identity, identity, identity}, nullptr},
    };
    for (const CurveCase& c : cases) {
        SetUp();
        if (!c.curves.empty())
            hostsim::SetSubs(output, {hostsim::MakeCurveControl(c.curves)});
        // An empty pattern matches any script. The answer is nine fields with the flags at fields
        // 4 and 5, so "1,0" gives 0,0,0,1,0,0,1,1,1.
        hostsim::OnScript(hostsim::Match::Contains, L"",
                          ScriptAnswer::Str(std::wstring(L"0,0,0,") + c.flags + L",0,1,1,1"));
        const std::string members = Members();
        // Members ends with a newline, so the search starts before it to find the start of the
        // last line; the substr then drops that final newline.
        const size_t lastLine = members.rfind('\n', members.size() - 2);
        const std::string last = members.substr(lastLine + 1, members.size() - lastLine - 2);
        // A curve is written only with the colour map on, and only if some curve differs from the
        // identity. With RGB on, all three channels are written even if only one is bent.
        EXPECT_EQ(last, c.member ? c.member : R"("output_bump_amount":1)") << c.what;
    }
}

// Outside parenthesis text: script string literals may hold any character.
int ParenBalance(const std::wstring& script)
{
    // Returns -1000 as soon as a ')' closes more than was opened, and 1000 for an unclosed string.
    int balance = 0;
    bool inString = false;
    for (size_t i = 0; i < script.size(); ++i) {
        const wchar_t c = script[i];
        if (inString) {
            // A backslash escapes the next character, so \" does not end the string.
            if (c == L'\\')
                ++i;
            else if (c == L'"')
                inString = false;
        } else if (c == L'"') {
            inString = true;
        } else if (c == L'(') {
            ++balance;
        } else if (c == L')' && --balance < 0) {
            return -1000;
        }
    }
    return inString ? 1000 : balance;
}

TEST_F(TexmapOutputBlock, ProbeLocatesTheMapByHandleOrByItsEscapedName)
{
    JsonMemberList members;
    AppendTexmapOutputJson(members, map);
    // With the handle cleared, the second call must find the map by name instead.
    hostsim::SetHandle(map, 0);
    map->SetName(L"my \"map\\1");
    AppendTexmapOutputJson(members, map);
    ASSERT_EQ(hostsim::ScriptCalls().size(), 2u);

    const std::wstring byHandle = hostsim::ScriptCalls()[0].text;
    EXPECT_EQ(byHandle.rfind(L"(local mp = getAnimByHandle 1234;if mp == undefined then (\"ERROR:NOTFOUND\")", 0), 0u)
        << "handle line first";
    for (const wchar_t* property :
         {L"o.invert", L"o.clamp", L"o.alphaFromRGB", L"o.enableColorMap", L"o.useRGBColorMap", L"o.rgb_offset",
          L"o.RGB_Level", L"o.output_amount", L"o.Bump_Amount", L"\"ERROR:NOOUTPUT\""})
        EXPECT_NE(byHandle.find(property), std::wstring::npos) << ToUtf8(property);
    EXPECT_EQ(ParenBalance(byHandle), 0) << "balanced";
    EXPECT_EQ(byHandle.find(L'\n'), std::wstring::npos) << "one line";

    const std::wstring byName = hostsim::ScriptCalls()[1].text;
    const std::wstring finderEnd = L"local mp = QX_findMapForOutput \"my \\\"map\\\\1\";";
    const size_t locatorEnd = byName.find(finderEnd);
    ASSERT_NE(locatorEnd, std::wstring::npos) << "escaped name";
    EXPECT_EQ(byName.substr(0, locatorEnd + finderEnd.size()),
              std::wstring(L"(") + kTexmapOutputFinder + L"my \\\"map\\\\1\";")
        << "finder, then the name";
    // Everything after the locator matches the handle script after its first semicolon, so both
    // paths run the same query.
    EXPECT_EQ(byName.substr(locatorEnd + finderEnd.size()), byHandle.substr(byHandle.find(L";") + 1))
        << "the same query after either locator";
    EXPECT_NE(byName.find(L"fn QX_findTexmapByNameOut root targetName visited"), std::wstring::npos);
    EXPECT_NE(byName.find(L"fn QX_findMapForOutput targetName"), std::wstring::npos);
    EXPECT_EQ(ParenBalance(byName), 0) << "balanced";
}

TEST_F(TexmapOutputBlock, NothingRunsForAMaterialOrAMapWithoutHandleAndName)
{
    // A material, a map with handle 0 and no name, and a null pointer each append nothing and run
    // no script.
    Mtl* material = hostsim::MakeClass<Mtl>(L"VRayMtl");
    hostsim::SetHandle(map, 0);
    JsonMemberList members;
    AppendTexmapOutputJson(members, material);
    AppendTexmapOutputJson(members, map);
    AppendTexmapOutputJson(members, nullptr);
    EXPECT_TRUE(members.empty());
    EXPECT_TRUE(hostsim::ScriptCalls().empty());
}

}  // namespace
