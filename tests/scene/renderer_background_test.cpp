/*
 * Tests ReadRendererBackground and FindBackgroundTexmap. ReadRendererBackground runs one script
 * with quiet errors that asks the current renderer for its background source, color and
 * texture-map handle joined by "|", then splits the answer into a RendererBackground.
 * FindBackgroundTexmap turns handle text into a texture map. SetUp resets the host simulation, so
 * each test starts with no scripted answers or objects.
 */
#include "scene/renderer_background.h"

#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

using namespace zv;

namespace {

using hostsim::ScriptAnswer;

class RendererBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override { hostsim::Reset(); }
};

TEST_F(RendererBackgroundTest, AsksTheRendererWithQuietErrors)
{
    // An empty Contains pattern matches any script, so this answer is returned whatever text is
    // run.
    hostsim::OnScript(hostsim::Match::Contains, L"", ScriptAnswer::Str(L"Color||"));
    RendererBackground background;
    ReadRendererBackground(background);
    // Each part sits in its own try/catch, so a missing property leaves only that part empty
    // instead of failing the whole run. The color channels are divided by 255.
    const wchar_t* expected =
        L"(local s = \"\"; local c = \"\"; local h = \"\";try ( s = (renderers.current.bg_source as string) ) "
        L"catch();try ( local cc = renderers.current.bg_color; c = ((cc.r/255.0) as string) + \",\" + "
        L"((cc.g/255.0) as string) + \",\" + ((cc.b/255.0) as string) ) catch();try ( local tm = "
        L"renderers.current.bg_texmap; if tm != undefined then h = ((getHandleByAnim tm) as string) ) "
        L"catch();(s + \"|\" + c + \"|\" + h))";
    ASSERT_EQ(hostsim::ScriptCalls().size(), 1u) << "one run";
    EXPECT_EQ(hostsim::ScriptCalls()[0].text, expected) << "snippet";
    EXPECT_TRUE(hostsim::ScriptCalls()[0].quietErrors) << "quiet errors";
}

// An answer counts only with a non-empty source and at least two separators. It is split at the
// first two, so "1|c|2|3" gives the handle "2|3". A rejected answer leaves all three fields empty.
TEST_F(RendererBackgroundTest, OnlyAnAnswerWithASourceAndTwoSeparatorsCounts)
{
    const struct {
        const char* label;
        ScriptAnswer answer;
        bool found;
        const wchar_t *source, *color, *handle;
    } cases[] = {
        {"all three parts", ScriptAnswer::Str(L"1|0.5,0.25,0|1234"), true, L"1", L"0.5,0.25,0", L"1234"},
        {"source only", ScriptAnswer::Str(L"0||"), true, L"0", L"", L""},
        {"handle keeps later separators", ScriptAnswer::Str(L"1|c|2|3"), true, L"1", L"c", L"2|3"},
        {"empty source", ScriptAnswer::Str(L"|0.5,0.25,0|1234"), false, L"", L"", L""},
        {"separator last", ScriptAnswer::Str(L"1|"), false, L"", L"", L""},
        {"one separator", ScriptAnswer::Str(L"1|0.5"), false, L"", L"", L""},
        {"no separator", ScriptAnswer::Str(L"1"), false, L"", L"", L""},
        {"empty answer", ScriptAnswer::Str(L""), false, L"", L"", L""},
        {"not a string", ScriptAnswer::Int(1), false, L"", L"", L""},
        {"failed run", ScriptAnswer::Of(ScriptAnswer::Failure), false, L"", L"", L""},
    };
    for (const auto& c : cases) {
        // Reset for each case so the previous case's answer does not match first.
        hostsim::Reset();
        hostsim::OnScript(hostsim::Match::Contains, L"", c.answer);
        RendererBackground background;
        EXPECT_EQ(ReadRendererBackground(background), c.found) << c.label;
        EXPECT_EQ(background.source, c.source) << c.label;
        EXPECT_EQ(background.color, c.color) << c.label;
        EXPECT_EQ(background.handle, c.handle) << c.label;
    }
}

TEST_F(RendererBackgroundTest, HandleTextFindsOnlyATextureMap)
{
    Texmap* map = hostsim::MakeClass<Texmap>(L"CoronaBitmap");
    Texmap* largest = hostsim::MakeClass<Texmap>(L"CoronaBitmap");
    Mtl* mtl = hostsim::MakeClass<Mtl>(L"CoronaPhysicalMtl");
    hostsim::SetHandle(map, 77);
    // This is the largest 64-bit value. Its text parses, while one more, 18446744073709551616,
    // overflows and finds nothing.
    hostsim::SetHandle(largest, 18446744073709551615ull);
    hostsim::SetHandle(mtl, 78);
    const struct {
        const wchar_t* text;
        Texmap* found;
    } cases[] = {
        {L"77", map},
        {L"0077", map},
        {L"18446744073709551615", largest},
        {L"78", nullptr},
        {L"79", nullptr},
        {L"", nullptr},
        {L"18446744073709551616", nullptr},
        {L"-77", nullptr},
        {L" 77", nullptr},
        {L"77 ", nullptr},
        {L"7a", nullptr},
        {L"0", nullptr},
    };
    // Only bare digits are accepted, with leading zeros allowed ("0077"). Signs, spaces and
    // letters give null, as does "78", which is the handle of a material rather than a map.
    for (const auto& c : cases)
        EXPECT_EQ(FindBackgroundTexmap(c.text), c.found) << c.text;
}

}  // namespace
