/*
 * Checks the class-name dispatch: FindClassParamWriter takes a class name and a material flag, and
 * returns the matching row number and writer function, or row 0 and a null writer when nothing
 * matches. The first test walks every listed spelling in row order. The second checks
 * lower-casing, the priority of equals rows over later rows that would also accept a name, the
 * material condition on Composite, and names that match nothing. The last test goes through
 * CollectClassParams on simulated host objects, showing that the chosen writer's output is
 * returned and that an unmatched class yields an empty result.
 */
#include "materials/class_dispatch.h"

#include "materials/corona_bitmap_color_writers.h"
#include "materials/corona_map_writers.h"
#include "materials/corona_material_writers.h"
#include "materials/gradient_ramp_writer.h"
#include "materials/host_map_writers.h"
#include "materials/host_material_writers.h"
#include "materials/vray_map_writers.h"
#include "materials/vray_material_writers.h"
#include "writer_test_support.h"

using namespace zv;

namespace {

using writertest::WriterTest;

// One expected routing: the class name as the host would report it, whether it is looked up as a
// material, and the row and writer pointer FindClassParamWriter must return for it. Row 0 with a
// null writer means no match.
struct RouteCase {
    const wchar_t* className;
    bool isMaterial;
    int row;
    ClassParamWriter writer;
};

// Narrows a wide class name so that each failure message names the case that failed.
std::string Utf8(const wchar_t* text) { return ToUtf8(text); }

// N comes from the array type, so adding an entry to a table needs no separate count.
template <size_t N> void ExpectRoutes(const RouteCase (&cases)[N])
{
    for (const RouteCase& c : cases) {
        const ClassDispatchMatch match = FindClassParamWriter(c.className, c.isMaterial);
        // Row and writer are checked separately, so a name that reaches the right writer through
        // the wrong row still fails. EXPECT_EQ does not abort, so one run reports every misrouted
        // name.
        EXPECT_EQ(match.row, c.row) << Utf8(c.className);
        EXPECT_EQ(match.writer, c.writer) << Utf8(c.className);
    }
}

TEST(ClassDispatch, EveryRecognisedNameReachesItsRow)
{
    // Short flags keep the table's columns aligned: M looks a name up as a material, T as a
    // texture map.
    const bool M = true, T = false;
    // Rows 1 to 89 each appear in ascending order, with every accepted spelling listed under its
    // row. Several writers serve more than one row, e.g. CollectCoronaMixParams for rows 4, 38 and
    // 83, so only the row number tells those routes apart. The entries from row 77 on are names
    // the earlier rows do not take: coronacolorx is not coronacolor, and composite as a texture
    // map fails the material condition of row 68.
    const RouteCase cases[] = {
        {L"coronabitmap", T, 1, CollectCoronaBitmapParams},
        {L"coronamtl", M, 2, CollectCoronaMtlParams},
        {L"coronalayeredmtl", M, 3, CollectCoronaLayeredMtlParams},
        {L"coronamixtex", T, 4, CollectCoronaMixParams},
        {L"coronablendmtl", M, 5, CollectCoronaBlendMtlParams},
        {L"coronanormal", T, 6, CollectCoronaNormalParams},
        {L"coronanormaltex", T, 6, CollectCoronaNormalParams},
        {L"coronabumptex", T, 7, CollectCoronaBumpTexParams},
        {L"coronacolortex", T, 8, CollectCoronaColorParams},
        {L"coronacolor", T, 8, CollectCoronaColorParams},
        {L"coronalightmtl", M, 9, CollectCoronaLightMtlParams},
        {L"coronaskinmtl", M, 10, CollectCoronaSkinMtlParams},
        {L"coronarayswitchmtl", M, 11, CollectCoronaRaySwitchMtlParams},
        {L"coronaaotexmap", T, 12, CollectCoronaAoParams},
        {L"coronacurvature", T, 13, CollectCoronaCurvatureParams},
        {L"coronashadowcatchermtl", M, 14, CollectCoronaShadowCatcherMtlParams},
        {L"coronaslicermtl", M, 15, CollectCoronaSlicerMtlParams},
        {L"coronasky", T, 16, CollectCoronaSkyParams},
        {L"vraysky", T, 17, CollectVRaySkyParams},
        {L"coronamappingrandomizer", T, 18, CollectCoronaMappingRandomizerParams},
        {L"corona mapping randomizer", T, 18, CollectCoronaMappingRandomizerParams},
        {L"vraymtl", M, 19, CollectVRayMtlParams},
        {L"vrayhdri", T, 20, CollectVRayBitmapParams},
        {L"vraybitmap", T, 20, CollectVRayBitmapParams},
        {L"vraynormalmap", T, 21, CollectVRayNormalMapParams},
        {L"normal bump", T, 22, CollectNormalBumpParams},
        {L"normal_bump", T, 22, CollectNormalBumpParams},
        {L"vraycolor", T, 23, CollectVRayColorParams},
        {L"vraydirt", T, 24, CollectVRayDirtParams},
        {L"vray2sidedmtl", M, 25, CollectVRay2SidedMtlParams},
        {L"vraylightmtl", M, 26, CollectVRayLightMtlParams},
        {L"vrayblendmtl", M, 27, CollectVRayBlendMtlParams},
        {L"vrayoverridemtl", M, 28, CollectVRayOverrideMtlParams},
        {L"vraycarpaintmtl", M, 29, CollectVRayCarPaintMtlParams},
        {L"vrayfastsss2", M, 30, CollectVRayFastSss2Params},
        {L"vraymultisubtex", T, 31, CollectVRayMultiSubTexParams},
        {L"vraycomptex", T, 32, CollectVRayCompTexParams},
        {L"vrayedgestex", T, 33, CollectVRayEdgesTexParams},
        {L"vraystochasticflakesmtl", M, 34, CollectVRayStochasticFlakesMtlParams},
        {L"vrayalsurfacemtl", M, 35, CollectVRayAlSurfaceMtlParams},
        {L"vray alsurface mtl", M, 35, CollectVRayAlSurfaceMtlParams},
        {L"coronafrontback", T, 36, CollectCoronaFrontBackParams},
        {L"falloff", T, 37, CollectFalloffParams},
        {L"mix", T, 38, CollectCoronaMixParams},
        {L"noise", T, 39, CollectNoiseParams},
        {L"output", T, 40, CollectOutputTexParams},
        {L"gradient", T, 41, CollectGradientParams},
        {L"gradient_ramp", T, 42, CollectGradientRampParams},
        {L"gradientramp", T, 42, CollectGradientRampParams},
        {L"gradient ramp", T, 42, CollectGradientRampParams},
        {L"bitmaptexture", T, 43, CollectBitmapTexParams},
        {L"bitmap", T, 43, CollectBitmapTexParams},
        {L"color_correction", T, 44, CollectColorCorrectionParams},
        {L"color correction", T, 44, CollectColorCorrectionParams},
        {L"cellular", T, 45, CollectCellularParams},
        {L"rgb_multiply", T, 46, CollectRgbMultiplyParams},
        {L"rgb multiply", T, 46, CollectRgbMultiplyParams},
        {L"color_map", T, 47, CollectColorMapParams},
        {L"blend", M, 48, CollectBlendMtlParams},
        {L"multitexture", T, 49, CollectMultiTextureParams},
        {L"checker", T, 50, CollectCheckerParams},
        {L"mask", T, 51, CollectMaskParams},
        {L"rgb tint", T, 52, CollectRgbTintParams},
        {L"rgb_tint", T, 52, CollectRgbTintParams},
        {L"color map", T, 53, CollectColorMapParams},
        {L"colormap", T, 53, CollectColorMapParams},
        {L"coronawire", T, 54, CollectCoronaWireParams},
        {L"corona wire", T, 54, CollectCoronaWireParams},
        {L"coronatilemap", T, 55, CollectCoronaTileMapParams},
        {L"corona tilemap", T, 55, CollectCoronaTileMapParams},
        {L"corona tile map", T, 55, CollectCoronaTileMapParams},
        {L"forest color", T, 56, CollectScatterColorParams},
        {L"forest_color", T, 56, CollectScatterColorParams},
        {L"railclone color", T, 56, CollectScatterColorParams},
        {L"railclone_color", T, 56, CollectScatterColorParams},
        {L"splat", T, 57, CollectProceduralTexParams},
        {L"speckle", T, 57, CollectProceduralTexParams},
        {L"smoke", T, 57, CollectProceduralTexParams},
        {L"dent", T, 57, CollectProceduralTexParams},
        {L"marble", T, 57, CollectProceduralTexParams},
        {L"perlin marble", T, 57, CollectProceduralTexParams},
        {L"perlin_marble", T, 57, CollectProceduralTexParams},
        {L"stucco", T, 57, CollectProceduralTexParams},
        {L"shellac", M, 58, CollectShellacMtlParams},
        {L"shell_material", M, 59, CollectShellMtlParams},
        {L"shell material", M, 59, CollectShellMtlParams},
        {L"material_switcher", M, 60, CollectMaterialSwitcherParams},
        {L"material switcher", M, 60, CollectMaterialSwitcherParams},
        {L"xref", M, 61, CollectXRefMtlParams},
        {L"xref_material", M, 61, CollectXRefMtlParams},
        {L"xref material", M, 61, CollectXRefMtlParams},
        {L"material_output_selector", M, 62, CollectMaterialOutputSelectorParams},
        {L"material output selector", M, 62, CollectMaterialOutputSelectorParams},
        {L"map_to_material_conversion", M, 63, CollectMapToMaterialParams},
        {L"map to material conversion", M, 63, CollectMapToMaterialParams},
        {L"morpher", M, 64, CollectMorpherMtlParams},
        {L"morphermaterial", M, 64, CollectMorpherMtlParams},
        {L"morpher material", M, 64, CollectMorpherMtlParams},
        {L"doublesided", M, 65, CollectDoubleSidedMtlParams},
        {L"double sided", M, 65, CollectDoubleSidedMtlParams},
        {L"topbottom", M, 66, CollectTopBottomMtlParams},
        {L"top/bottom", M, 66, CollectTopBottomMtlParams},
        {L"top bottom", M, 66, CollectTopBottomMtlParams},
        {L"compositematerial", M, 67, CollectCompositeMtlParams},
        {L"composite material", M, 67, CollectCompositeMtlParams},
        {L"composite", M, 68, CollectCompositeMtlParams},
        {L"coronaselectmtl", M, 69, CollectCoronaSelectMtlParams},
        {L"corona select mtl", M, 69, CollectCoronaSelectMtlParams},
        {L"coronaselect", T, 70, CollectCoronaSelectParams},
        {L"corona select", T, 70, CollectCoronaSelectParams},
        {L"coronatonemapcontrol", T, 71, CollectCoronaTonemapControlParams},
        {L"corona tonemap control", T, 71, CollectCoronaTonemapControlParams},
        {L"coronabumpconverter", T, 72, CollectCoronaBumpConverterParams},
        {L"corona bump converter", T, 72, CollectCoronaBumpConverterParams},
        {L"standard (legacy)", M, 73, CollectStandardMtlParams},
        {L"standard", M, 73, CollectStandardMtlParams},
        {L"standardmaterial", M, 73, CollectStandardMtlParams},
        {L"standard material", M, 73, CollectStandardMtlParams},
        {L"physical material", M, 74, CollectPhysicalMtlParams},
        {L"physicalmaterial", M, 74, CollectPhysicalMtlParams},
        {L"pbr", M, 75, CollectPbrMtlParams},
        {L"gltf", M, 76, CollectGltfMtlParams},
        {L"legacy", M, 77, CollectCoronaMtlParams},
        {L"physical", M, 77, CollectCoronaMtlParams},
        {L"lightmtl", M, 78, CollectCoronaLightMtlParams},
        {L"skinmtl", M, 79, CollectCoronaSkinMtlParams},
        {L"ao", T, 80, CollectCoronaAoParams},
        {L"composite", T, 81, CollectCompositeTexParams},
        {L"coronacolorcorrect", T, 82, CollectCoronaColorCorrectParams},
        {L"coronamix", T, 83, CollectCoronaMixParams},
        {L"coronacolorx", T, 84, CollectCoronaColorParams},
        {L"rgb_multiply2", T, 85, CollectRgbMultiplyParams},
        {L"an rgb multiply", T, 85, CollectRgbMultiplyParams},
        {L"my_color_map", T, 86, CollectColorMapParams},
        {L"coronamultimap", T, 87, CollectCoronaMultiMapParams},
        {L"coronaroundedge", T, 88, CollectCoronaRoundEdgeParams},
        {L"coronatriplanar", T, 89, CollectCoronaTriplanarParams},
    };
    ExpectRoutes(cases);
}

TEST(ClassDispatch, NamesAreLowerCasedButNotTrimmed)
{
    // Mixed-case names reach the same rows as their lower-case forms, so case is folded before
    // matching, but blanks are kept. Forest Color 2 reaches row 56 although it is not one of that
    // row's spellings above. PbrAO stops at row 75, ahead of the row 80 that takes CoronaAO and
    // Chaos.
    const RouteCase cases[] = {
        {L"CoronaBitmap", false, 1, CollectCoronaBitmapParams},
        {L"VRayMtl", true, 19, CollectVRayMtlParams},
        {L"Standard (Legacy)", true, 73, CollectStandardMtlParams},
        {L"StandardMaterial", true, 73, CollectStandardMtlParams},
        {L"Standard Material", true, 73, CollectStandardMtlParams},
        {L"Mix", false, 38, CollectCoronaMixParams},
        {L"CoronaMultiMap", false, 87, CollectCoronaMultiMapParams},
        {L"Forest Color 2", false, 56, CollectScatterColorParams},
        {L"RailClone_Color", false, 56, CollectScatterColorParams},
        // Equals rows come before the contains rows that would also take them.
        {L"Physical Material", true, 74, CollectPhysicalMtlParams},
        {L"CoronaPhysicalMtl", true, 77, CollectCoronaMtlParams},
        {L"CoronaLegacyMtl", true, 77, CollectCoronaMtlParams},
        {L"CoronaAO", false, 80, CollectCoronaAoParams},
        {L"Chaos", false, 80, CollectCoronaAoParams},
        {L"PbrAO", true, 75, CollectPbrMtlParams},
        {L"CoronaColorCorrect", false, 82, CollectCoronaColorCorrectParams},
        {L"CoronaMixNew", false, 83, CollectCoronaMixParams},
        // The super-class condition: only a material named Composite takes the material writer.
        {L"Composite", true, 68, CollectCompositeMtlParams},
        {L"Composite", false, 81, CollectCompositeTexParams},
        {L"CompositeMaterial", false, 67, CollectCompositeMtlParams},
        // Blanks around a name defeat every equals row.
        {L" coronamtl", true, 0, nullptr},
        {L"vraymtl ", true, 0, nullptr},
        {L"", false, 0, nullptr},
        {L"SomethingElse", true, 0, nullptr},
    };
    ExpectRoutes(cases);
}

// Fixture for tests that build simulated host objects, sharing the setup of WriterTest.
class CollectClassParamsTest : public WriterTest {};

// Uses the public entry point: CollectClassParams looks up the object's class name and returns
// whatever the chosen writer produced. writertest::Text renders that result as one key:value line
// per member.
TEST_F(CollectClassParamsTest, ReturnsTheChosenWritersMembersOrNone)
{
    Mtl* vray = hostsim::MakeClass<Mtl>(L"VRayMtl");
    // The VRay material writer reads refraction_ior and writes it under the key ior.
    hostsim::Block(vray).Float(L"refraction_ior", 1.5f);
    EXPECT_EQ(writertest::Text(CollectClassParams(vray)), "\"ior\":1.5\n");

    // The host's Mix map writes only the Corona mix members that it has.
    Texmap* mix = hostsim::MakeClass<Texmap>(L"Mix");
    // Only three Mix members are set, so only those three lines appear, in the writer's own order.
    hostsim::Block(mix).Float(L"mixAmount", 0.25f).Rgb(L"color1", Color(1, 0, 0)).Rgb(L"color2", Color(0, 0, 1));
    EXPECT_EQ(writertest::Text(CollectClassParams(mix)),
              "\"mix_amount\":0.25\n\"color1\":[1,0,0]\n\"color2\":[0,0,1]\n");

    // The block holds a parameter the Mix writer would write, so the empty result can only come
    // from the failed lookup, not from a writer finding nothing.
    Texmap* unknown = hostsim::MakeClass<Texmap>(L"SomethingElse");
    hostsim::Block(unknown).Float(L"mixAmount", 0.25f);
    EXPECT_TRUE(CollectClassParams(unknown).empty());
}

}  // namespace
