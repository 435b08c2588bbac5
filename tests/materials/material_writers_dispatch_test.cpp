// Host and Corona material classes reach their writers through the dispatcher.
#include "materials/class_dispatch.h"

#include <hostsim/stdmat.h>

#include "writer_test_support.h"

using namespace zv;

namespace {

using namespace writertest;

class MaterialWritersDispatchTest : public WriterTest {};

TEST_F(MaterialWritersDispatchTest, EachMaterialClassWritesThroughCollectClassParams)
{
    struct ClassCase {
        const wchar_t* className;
        std::vector<ParamCase> params;  // each with the member its writer makes
    };
    const ClassCase cases[] = {
        {L"Blend", {Fl(L"mixAmount", 40.0f, R"("mix_amount":40)")}},
        {L"DoubleSided", {Fl(L"translucency", 10.0f, R"("translucency":10)")}},
        {L"glTFMaterial", {Fl(L"alphaCutoff", 0.5f, R"("alpha_cutoff":0.5)")}},
        {L"Map To Material Conversion", {Bool(L"shader_on", false, R"("shader_on":false)")}},
        {L"Material Output Selector", {Int(L"numInputs", 3, R"("num_inputs":3)")}},
        {L"Material Switcher", {Int(L"nummats", 4, R"("num_mats":4)")}},
        {L"PBRMetalRough", {Fl(L"bump_map_amt", 0.3f, R"("bump_amount":0.3)")}},
        {L"Physical Material", {Fl(L"anisoangle", 0.5f, R"("aniso_angle":0.5)")}},
        {L"Shell Material", {Int(L"renderMtlIndex", 1, R"("render_mtl_index":1)")}},
        {L"Shellac", {Fl(L"shellacColorBlend", 50.0f, R"("shellac_color_blend":50)")}},
        {L"Top/Bottom", {Fl(L"position", 50.0f, R"("position":50)")}},
        {L"XRef Material", {Bool(L"unresolved", true, R"("unresolved":true)")}},
        {L"CoronaMtl", {Fl(L"mapAmountDiffuse", 0.5f, R"("amt_diffuse":50)")}},
        {L"CoronaPhysicalMtl", {Fl(L"baseRoughness", 0.25f, R"("reflect_glossiness":0.75)")}},
        {L"CoronaLegacyMtl", {Fl(L"levelReflect", 0.5f, R"("reflect_level":0.5)")}},
        {L"CoronaBlendMtl", {Bool(L"additive", true, R"("additive":true)")}},
        {L"CoronaLightMtl", {Fl(L"intensity", 2.0f, R"("intensity":2)")}},
        {L"CoronaSkinMtl", {Fl(L"skinLevel", 0.5f, R"("skin_level":0.5)")}},
        {L"CoronaSelectMtl", {Int(L"selected", 1, R"("selected":1)")}},
        {L"CoronaShadowCatcherMtl", {Fl(L"shadowAmount", 0.5f, R"("shadow_amount":0.5)")}},
        {L"CoronaSlicerMtl", {Bool(L"createCaps", true, R"("create_caps":true)")}},
    };
    for (const ClassCase& c : cases) {
        hostsim::Reset();
        Mtl* mtl = MakeObject<Mtl>(c.className, c.params);
        EXPECT_EQ(Text(CollectClassParams(mtl)), Expected(c.params)) << ToUtf8(c.className);
    }
}

TEST_F(MaterialWritersDispatchTest, WritersWithTheirOwnStepsAnswerThroughCollectClassParams)
{
    StdMat2* standard = hostsim::MakeClass<StdMat2>(L"Standard (Legacy)");
    hostsim::StdMatValues values;
    values.ior = 1.5f;
    hostsim::SetStdMatValues(standard, values);
    EXPECT_EQ(Text(CollectClassParams(standard)),
              Lines({R"("diffuse_color":[0,0,0])", R"("specular_color":[0,0,0])", R"("filter_color":[0,0,0])",
                     R"("glossiness":0)", R"("specular_level":0)", R"("opacity":0)", R"("self_illum":0)",
                     R"("ior":1.5)", R"("two_sided":false)", R"("wire":false)"}))
        << "standard";

    Mtl* morpher = hostsim::MakeClass<Mtl>(L"Morpher");
    hostsim::SetSubMtls(morpher, {nullptr, nullptr});
    EXPECT_EQ(Text(CollectClassParams(morpher)), Lines({R"("base_mtl_index":2)"})) << "morpher";

    Mtl* layered = hostsim::MakeClass<Mtl>(L"CoronaLayeredMtl");
    hostsim::SetSubMtls(layered, {nullptr, nullptr, nullptr});
    EXPECT_EQ(Text(CollectClassParams(layered)), Lines({R"("layer_count":3)"})) << "layered";

    Mtl* raySwitch = hostsim::MakeClass<Mtl>(L"CoronaRaySwitchMtl");
    EXPECT_EQ(Text(CollectClassParams(raySwitch)),
              Lines({R"("direct_idx":1)", R"("gi_idx":2)", R"("reflect_idx":3)", R"("refract_idx":4)"}))
        << "ray switch";
}

// The same class name and parameters: the material takes the composite material
// writer, the texture map goes on to the composite map writer, which counts its
// layers by other tables and never writes the material's layer items.
TEST_F(MaterialWritersDispatchTest, CompositeMaterialAndCompositeMapReachDifferentWriters)
{
    const auto build = [](Animatable* object) {
        hostsim::Block(object).Add(L"amount", TYPE_FLOAT_TAB, {hostsim::F(50), hostsim::F(25)});
    };
    Mtl* mtl = hostsim::MakeClass<Mtl>(L"Composite");
    Texmap* map = hostsim::MakeClass<Texmap>(L"Composite");
    build(mtl);
    build(map);
    EXPECT_EQ(Text(CollectClassParams(mtl)),
              Lines({R"("num_layers":2)", R"("layers":[{"index":1,"mix_type":0,"amount":50,"enabled":true},)"
                                          R"({"index":2,"mix_type":0,"amount":25,"enabled":true}])"}))
        << "material";
    const std::string mapText = Text(CollectClassParams(map));
    EXPECT_EQ(mapText.find("\"mix_type\""), std::string::npos) << "map: " << mapText;
    EXPECT_EQ(mapText.find("\"num_layers\":2"), std::string::npos) << "map: " << mapText;
}

}  // namespace
