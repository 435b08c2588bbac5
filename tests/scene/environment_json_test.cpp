/*
 * Tests CollectEnvironmentJson, which reads the background colour, environment-map switch and map
 * from the host core and writes them as an environment object in a comma-led fragment. When a
 * renderer script answers the bg_source query, it also adds Corona members from that answer. The
 * answer is a text of source, comma-separated colour and map handle, split by '|'. Each part is
 * checked on its own and written as null when it does not parse, and source or colour failures
 * also add a log line. SetUp gives a known background, and each test sets the map, core
 * availability, scene time or script answer before collecting.
 */
#include "scene/environment_json.h"

#include <hostsim/hostsim.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace zv;

namespace {

using hostsim::ScriptAnswer;

class EnvironmentJsonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostsim::Reset();
        // Expected as [0.5,0.25,0] in every fragment unless the core is unavailable.
        hostsim::Core().background = Point3(0.5f, 0.25f, 0.0f);
    }
};

nlohmann::json Parsed(const std::wstring& fragment)
{
    // Same wrapping as the camera tests, then takes the environment object.
    return nlohmann::json::parse("{" + std::string(fragment.begin() + 1, fragment.end()) + "}")["environment"];
}

Texmap* NamedMap(const wchar_t* name)
{
    // Any map class works; only the name is checked in the written tree.
    Texmap* map = hostsim::MakeClass<Texmap>(L"Checker");
    hostsim::SetName(map, name);
    return map;
}

TEST_F(EnvironmentJsonTest, ColourOnlyWhenNoMapAndNoRendererAnswer)
{
    // The single background read must happen at time 480.
    hostsim::Core().time = 480;
    ExportLog log{L"earlier"};
    const std::wstring text = CollectEnvironmentJson(log);
    // With no map, map is null but use_map still reports the switch, true here; with no script
    // answer no Corona members appear.
    EXPECT_EQ(text, L",\n  \"environment\": {\n"
                    L"    \"background_color\": [0.5,0.25,0],\n"
                    L"    \"use_map\": true,\n"
                    L"    \"map\": null\n"
                    L"  }")
        << "fragment";
    EXPECT_EQ(log, (ExportLog{L"earlier", L"Environment: colour only (no map)"})) << "log";
    ASSERT_EQ(hostsim::Core().backgroundReads.size(), 1u) << "one background read";
    EXPECT_EQ(hostsim::Core().backgroundReads[0].first, 480) << "at the scene time";
    EXPECT_TRUE(hostsim::Core().backgroundReads[0].second == FOREVER) << "with an unbounded interval";
}

TEST_F(EnvironmentJsonTest, WithoutTheCoreInterfaceBlackAndNoMap)
{
    hostsim::Core().environmentMap = NamedMap(L"Sky");
    // Without the core interface the set map and background are ignored: black, switch false, map
    // null.
    hostsim::Core().available = false;
    ExportLog log;
    const nlohmann::json env = Parsed(CollectEnvironmentJson(log));
    EXPECT_EQ(env["background_color"], nlohmann::json::parse("[0,0,0]")) << "black";
    EXPECT_EQ(env["use_map"], false) << "no switch";
    EXPECT_TRUE(env["map"].is_null()) << "no map";
    EXPECT_EQ(log, ExportLog{L"Environment: colour only (no map)"}) << "log";
}

TEST_F(EnvironmentJsonTest, MapTreesAreWrittenInFullEachTime)
{
    Texmap* sky = NamedMap(L"Sky");
    hostsim::Core().environmentMap = sky;
    hostsim::Core().useEnvironmentMap = false;
    // The answer names the same map by its animatable handle, so the collector resolves it and
    // writes the whole tree a second time.
    hostsim::OnScript(hostsim::Match::Contains, L"renderers.current.bg_source",
                      ScriptAnswer::Str(L"1|0.5,0.25,0|" + std::to_wstring(Animatable::GetHandleByAnim(sky))));
    ExportLog log;
    const nlohmann::json env = Parsed(CollectEnvironmentJson(log));
    EXPECT_EQ(env["use_map"], false) << "switch";
    EXPECT_EQ(env["map"]["name"], "Sky") << "environment map tree";
    EXPECT_EQ(env["corona_bg_map"]["name"], "Sky") << "the same map again in full, not as a reference";
    EXPECT_EQ(env["corona_bg_source"], 1) << "source";
    EXPECT_EQ(env["corona_bg_color"], nlohmann::json::parse("[0.5,0.25,0]")) << "colour";
    EXPECT_EQ(log, (ExportLog{L"Environment map exported: Sky (Use Map OFF - colour renders)",
                              L"Corona scene environment map exported: Sky"}))
        << "log";
}

// The renderer's answer is outside input: whatever it says, the fragment stays
// valid JSON, and only numbers go in unquoted.
TEST_F(EnvironmentJsonTest, RendererAnswersAsATable)
{
    struct Case {
        const char* what;
        std::wstring answer;
        const char* members;  // the Corona members as JSON, or null for none
        ExportLog log;        // after the environment map line
    };
    // A handle that resolves to a material rather than a texture map must give a null map without
    // a log line.
    const std::wstring notAMap = std::to_wstring(Animatable::GetHandleByAnim(hostsim::MakeClass<Mtl>(L"Standard")));
    const std::wstring mapHandle = std::to_wstring(Animatable::GetHandleByAnim(NamedMap(L"Back")));
    const ExportLog sourceNull{L"Corona background source written as null: the renderer's answer is not a number"};
    const ExportLog colourNull{L"Corona background colour written as null: the renderer's answer is not three numbers"};
    // Parts are judged separately, so a bad source leaves a good colour in place. An empty colour
    // part omits corona_bg_color, while an empty or bad handle writes corona_bg_map as null. An
    // empty source part or a single separator writes no Corona members at all. Values beyond
    // double range, or ones that would round to zero, become null, while the largest double is
    // copied as written.
    const Case cases[] = {
        {"all parts", L"2|0.5,1e-05,0|" + mapHandle, nullptr, {L"Corona scene environment map exported: Back"}},
        {"no colour, no map", L"0||", R"({"corona_bg_source":0,"corona_bg_map":null})", {}},
        {"source not a number", L"Color||", R"({"corona_bg_source":null,"corona_bg_map":null})", sourceNull},
        {"source that would break the JSON", L"1}, \"x\": {|0,0,0|",
         R"({"corona_bg_source":null,"corona_bg_color":[0,0,0],"corona_bg_map":null})", sourceNull},
        {"two colour numbers", L"1|0.5,0.25|", R"({"corona_bg_source":1,"corona_bg_color":null,"corona_bg_map":null})",
         colourNull},
        {"four colour numbers", L"1|0.5,0.25,0,1|",
         R"({"corona_bg_source":1,"corona_bg_color":null,"corona_bg_map":null})", colourNull},
        {"colour with a bracket", L"1|0.5,0.25,0]|",
         R"({"corona_bg_source":1,"corona_bg_color":null,"corona_bg_map":null})", colourNull},
        {"colour words", L"1|a,b,c|", R"({"corona_bg_source":1,"corona_bg_color":null,"corona_bg_map":null})",
         colourNull},
        {"source that does not fit a double", L"1e999||", R"({"corona_bg_source":null,"corona_bg_map":null})",
         sourceNull},
        {"negative source that does not fit a double", L"-1e999|0,0,0|",
         R"({"corona_bg_source":null,"corona_bg_color":[0,0,0],"corona_bg_map":null})", sourceNull},
        {"source that would come out as 0", L"1e-999||", R"({"corona_bg_source":null,"corona_bg_map":null})",
         sourceNull},
        {"largest double as the source",
         L"1.7976931348623157e308||",
         R"({"corona_bg_source":1.7976931348623157e308,"corona_bg_map":null})",
         {}},
        {"colour number that does not fit a double", L"1|0.5,1e999,0|",
         R"({"corona_bg_source":1,"corona_bg_color":null,"corona_bg_map":null})", colourNull},
        {"both out of range",
         L"2e400|1e-400,0,0|",
         R"({"corona_bg_source":null,"corona_bg_color":null,"corona_bg_map":null})",
         {sourceNull[0], colourNull[0]}},
        {"handle not a number", L"1||12x", R"({"corona_bg_source":1,"corona_bg_map":null})", {}},
        {"handle of a material", L"1||" + notAMap, R"({"corona_bg_source":1,"corona_bg_map":null})", {}},
        {"no source part", L"|0.5,0.5,0.5|" + mapHandle, "{}", {}},
        {"one separator", L"1|0.5", "{}", {}},
    };
    for (const Case& c : cases) {
        // Each iteration registers this case's answer before collecting.
        hostsim::OnScript(hostsim::Match::Contains, L"renderers.current.bg_source", ScriptAnswer::Str(c.answer));
        ExportLog log;
        const std::wstring text = CollectEnvironmentJson(log);
        nlohmann::json env;
        ASSERT_NO_THROW(env = Parsed(text)) << c.what;
        // Removing the core members leaves only the Corona members for comparison.
        env.erase("background_color");
        env.erase("use_map");
        env.erase("map");
        if (c.members) {
            EXPECT_EQ(env, nlohmann::json::parse(c.members)) << c.what;
        } else {
            EXPECT_EQ(env["corona_bg_source"], 2) << c.what;
            // Comparing dump() checks that 1e-05 keeps its exponent form through the fragment.
            EXPECT_EQ(env["corona_bg_color"].dump(), "[0.5,1e-05,0]") << c.what;
            EXPECT_EQ(env["corona_bg_map"]["name"], "Back") << c.what;
        }
        // The core has no environment map here, so every log starts with the colour-only line;
        // case lines follow, source before colour.
        ExportLog expectedLog{L"Environment: colour only (no map)"};
        expectedLog.insert(expectedLog.end(), c.log.begin(), c.log.end());
        EXPECT_EQ(log, expectedLog) << c.what;
    }
}

}  // namespace
