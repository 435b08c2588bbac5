/*
 * Tests the writer for the mapping randomizer texmap. Parameters found in the map's blocks are
 * written directly. Names missing from the blocks are fetched with one host script probe, and its
 * comma-separated answers are parsed. Each test builds a map through MakeRandomizer, runs
 * CollectCoronaMappingRandomizerParams, and compares the text with lines from kAllRows plus lines
 * written out by hand, while hostsim records every script call. The seed and the randomize
 * switches are never probed, and the switches are written after the probe's answers.
 */
#include "materials/corona_bitmap_color_writers.h"

#include "hostparams/texmap_props_probe.h"
#include "writer_test_support.h"

#include <algorithm>

using namespace zv;

namespace {

using namespace writertest;
using hostsim::ScriptAnswer;

// Every row in writer order, with values that tell them apart.
const std::vector<ParamCase> kAllRows = {
    Int(L"seed", 42, R"("seed":42)"),
    Fl(L"offset_U_from", 0.01f, R"("offset_u_from":0.01)"),
    Fl(L"offset_U_to", 0.02f, R"("offset_u_to":0.02)"),
    Fl(L"offset_U_step", 0.03f, R"("offset_u_step":0.03)"),
    Fl(L"offset_V_from", 0.04f, R"("offset_v_from":0.04)"),
    Fl(L"offset_V_to", 0.05f, R"("offset_v_to":0.05)"),
    Fl(L"offset_V_step", 0.06f, R"("offset_v_step":0.06)"),
    Fl(L"offset_W_from", 0.07f, R"("offset_w_from":0.07)"),
    Fl(L"offset_W_to", 0.08f, R"("offset_w_to":0.08)"),
    Fl(L"offset_W_step", 0.09f, R"("offset_w_step":0.09)"),
    Fl(L"rotation_U_from", 1, R"("rotation_u_from":1)"),
    Fl(L"rotation_U_to", 2, R"("rotation_u_to":2)"),
    Fl(L"rotation_U_step", 3, R"("rotation_u_step":3)"),
    Fl(L"rotation_V_from", 4, R"("rotation_v_from":4)"),
    Fl(L"rotation_V_to", 5, R"("rotation_v_to":5)"),
    Fl(L"rotation_V_step", 6, R"("rotation_v_step":6)"),
    Fl(L"rotation_W_from", 7, R"("rotation_w_from":7)"),
    Fl(L"rotation_W_to", 8, R"("rotation_w_to":8)"),
    Fl(L"rotation_W_step", 9, R"("rotation_w_step":9)"),
    Fl(L"scale_U_from", 1.1f, R"("scale_u_from":1.1)"),
    Fl(L"scale_U_to", 1.2f, R"("scale_u_to":1.2)"),
    Fl(L"scale_U_step", 1.3f, R"("scale_u_step":1.3)"),
    Fl(L"scale_V_from", 1.4f, R"("scale_v_from":1.4)"),
    Fl(L"scale_V_to", 1.5f, R"("scale_v_to":1.5)"),
    Fl(L"scale_V_step", 1.6f, R"("scale_v_step":1.6)"),
    Fl(L"scale_W_from", 1.7f, R"("scale_w_from":1.7)"),
    Fl(L"scale_W_to", 1.8f, R"("scale_w_to":1.8)"),
    Fl(L"scale_W_step", 1.9f, R"("scale_w_step":1.9)"),
    Bool(L"lock_scale", true, R"("lock_scale":true)"),
    Int(L"tiling_count", 4, R"("tiling_count":4)"),
    Bool(L"tiling_stochastic", false, R"("tiling_stochastic":false)"),
    Fl(L"tiling_blending", 0.5f, R"("tiling_blending":0.5)"),
    Bool(L"randomizeInstance", true, R"("rnd_instance":true)"),
    Bool(L"randomizePrimitive", false, R"("rnd_primitive":false)"),
    Bool(L"randomizeSubPrimitive", true, R"("rnd_subprimitive":true)"),
    Bool(L"randomizePolygon", false, R"("rnd_polygon":false)"),
    Bool(L"randomizeMeshElement", true, R"("rnd_mesh_element":true)"),
    Bool(L"randomizeMaterialId", false, R"("rnd_material_id":false)"),
    Bool(L"randomizeMaterialName", true, R"("rnd_material_name":true)"),
    Bool(L"randomizeTileId", false, R"("rnd_tile_id":false)"),
};

// The rows without the named parameters.
std::vector<ParamCase> Without(std::initializer_list<const wchar_t*> names)
{
    // Keeps kAllRows order and drops each row whose name exactly equals one of names, using a
    // case-sensitive wide-string compare. A name absent from kAllRows matches nothing, so
    // Without({}) returns every row.
    std::vector<ParamCase> rows;
    for (const ParamCase& row : kAllRows)
        if (std::none_of(names.begin(), names.end(), [&](const wchar_t* n) { return std::wstring(n) == row.name; }))
            rows.push_back(row);
    return rows;
}

// Every map made here gets handle 77, and the probe script finds the map by that handle, so tests
// match and check script text containing "getAnimByHandle 77;".
class CoronaMappingRandomizerWriterTest : public WriterTest {
protected:
    Texmap* MakeRandomizer(const std::vector<ParamCase>& params)
    {
        // Only the names in params exist on the map, so every other name the writer looks for
        // counts as missing.
        Texmap* map = MakeObject<Texmap>(L"CoronaMappingRandomizer", params);
        hostsim::SetHandle(map, 77);
        return map;
    }
};

// With every row present nothing is missing, so the writer must finish without a single script
// call.
TEST_F(CoronaMappingRandomizerWriterTest, ParametersInTheBlocksNeedNoScript)
{
    EXPECT_EQ(Text(CollectCoronaMappingRandomizerParams(MakeRandomizer(kAllRows))), Expected(kAllRows)) << "members";
    EXPECT_TRUE(hostsim::ScriptCalls().empty()) << "script calls";
}

TEST_F(CoronaMappingRandomizerWriterTest, TheScriptIsAskedOnlyForMissingNamesAndItsAnswersGoBeforeTheSwitches)
{
    // The randomize switches and the seed never go to the script: leaving them
    // out must not add names to the probe.
    Texmap* map = MakeRandomizer(Without({L"offset_U_from", L"offset_W_step", L"rotation_V_to", L"lock_scale",
                                          L"tiling_blending", L"seed", L"randomizeTileId"}));
    // Of the seven removed names only five are probed, in kAllRows order, and the answer's fields
    // pair with them in turn. 0.25 goes to offset_U_from and true to offset_W_step. abc and the
    // empty field write nothing for rotation_V_to and lock_scale. "  7.5e1xyz" gives 75 for
    // tiling_blending once the leading blanks are skipped and the trailing text is ignored.
    hostsim::OnScript(hostsim::Match::Contains, L"getAnimByHandle 77;",
                      ScriptAnswer::Str(L"0.25,true,abc,,  7.5e1xyz"));

    // Rows still in the blocks are written first, in writer order. The switch rows are left out of
    // this part because they follow the probe answers, and the missing seed and randomizeTileId
    // appear nowhere in the output.
    const std::vector<ParamCase> blockRows =
        Without({L"offset_U_from", L"offset_W_step", L"rotation_V_to", L"lock_scale", L"tiling_blending", L"seed",
                 L"randomizeTileId", L"randomizeInstance", L"randomizePrimitive", L"randomizeSubPrimitive",
                 L"randomizePolygon", L"randomizeMeshElement", L"randomizeMaterialId", L"randomizeMaterialName"});
    const std::string expected =
        Expected(blockRows) + Lines({R"("offset_u_from":0.25)", R"("offset_w_step":true)", R"("tiling_blending":75)",
                                     R"("rnd_instance":true)", R"("rnd_primitive":false)", R"("rnd_subprimitive":true)",
                                     R"("rnd_polygon":false)", R"("rnd_mesh_element":true)",
                                     R"("rnd_material_id":false)", R"("rnd_material_name":true)"});
    EXPECT_EQ(Text(CollectCoronaMappingRandomizerParams(map)), expected) << "members";
    // There is one probe per map, however many names are missing.
    ASSERT_EQ(hostsim::ScriptCalls().size(), 1u) << "one probe per map";
    // The probe text is the handle lookup followed by BuildTexmapPropsQuery of exactly the five
    // probed names, in writer order and without seed or randomizeTileId.
    EXPECT_EQ(hostsim::ScriptCalls()[0].text,
              L"(local mp = getAnimByHandle 77;" +
                  BuildTexmapPropsQuery(
                      {L"offset_U_from", L"offset_W_step", L"rotation_V_to", L"lock_scale", L"tiling_blending"}))
        << "probe names";
}

// Pairs one probe answer with the single line it should add after "seed":1.
struct AnswerCase {
    const char* what;
    ScriptAnswer answer;
    const char* member;  // for offset_u_from, the first missing name; null: nothing
};

TEST_F(CoronaMappingRandomizerWriterTest, EachScriptAnswerIsABooleanANumberOrNothing)
{
    // Neither "True", which differs from true in case, nor 1e999, which overflows a float, is
    // written. A failed script, the not-found marker and a non-text answer also write nothing.
    const AnswerCase cases[] = {
        {"a number", ScriptAnswer::Str(L"0.25"), R"("offset_u_from":0.25)"},
        {"true as it is", ScriptAnswer::Str(L"true"), R"("offset_u_from":true)"},
        {"false as it is", ScriptAnswer::Str(L"false"), R"("offset_u_from":false)"},
        {"only exactly true is a boolean", ScriptAnswer::Str(L"True"), nullptr},
        {"leading blanks and a trailing unit", ScriptAnswer::Str(L"  -3.5cm"), R"("offset_u_from":-3.5)"},
        {"not a number", ScriptAnswer::Str(L"abc"), nullptr},
        {"empty", ScriptAnswer::Str(L""), nullptr},
        {"out of range", ScriptAnswer::Str(L"1e999"), nullptr},
        {"the map is not found", ScriptAnswer::Str(L"ERROR:NOTFOUND"), nullptr},
        {"the script fails", ScriptAnswer::Of(ScriptAnswer::Failure), nullptr},
        {"the answer is not text", ScriptAnswer::Int(5), nullptr},
    };
    for (const AnswerCase& c : cases) {
        // Starts each case from a fresh host, so the count below holds only this case's script
        // calls.
        hostsim::Reset();
        // Only seed is set, so every other probed name is missing. The answer has no comma, so
        // only the first missing name, offset_U_from, can receive a value.
        Texmap* map = MakeRandomizer({Int(L"seed", 1, nullptr)});
        // An empty Contains pattern matches any script, so every probe gets c.answer.
        hostsim::OnScript(hostsim::Match::Contains, L"", c.answer);
        const std::string expected = Lines({R"("seed":1)"}) + (c.member ? Lines({c.member}) : "");
        EXPECT_EQ(Text(CollectCoronaMappingRandomizerParams(map)), expected) << c.what;
        // Even a probe that fails or answers nothing is made exactly once.
        EXPECT_EQ(hostsim::ScriptCalls().size(), 1u) << c.what;
    }
}

}  // namespace
