/*
 * Routes a material or texture map to the function that writes its parameter members. It
 * lower-cases the class name and tests it against an ordered table in which each row either needs
 * the whole name to match or accepts one of its strings anywhere inside. FindClassParamWriter
 * reports the first row that accepts the name, together with that row's writer. CollectClassParams
 * reads the object's class name and material flag, looks in a memo of earlier answers, and calls
 * the writer it finds. Material-only rows can send one name to different writers for materials and
 * for maps, so the flag is part of both the lookup and the memo.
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

#include "hostparams/class_names.h"
#include "hostparams/param_access.h"
#include "json/text_utils.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace zv {

namespace {

// Equals needs the lowered class name to be exactly one of the row's names; Contains accepts it if
// it holds one of them, which turns that row into a catch-all for every name that reaches it.
enum class NameTest { Equals, Contains };

// Size of each row's name array. The procedural row uses all eight places, so RowMatches cannot
// count on a null after the last name.
const std::size_t kMaxRowNames = 8;

// One routing rule: the names, how they are compared, whether only materials may match, and the
// writer to call.
struct ClassDispatchRow {
    NameTest test;
    const wchar_t* names[kMaxRowNames];  // lower case; unused places are null
    // When true the row is skipped for texture maps, so a material and a map that share a class
    // name can reach different writers.
    bool materialOnly;
    // Only returned through the match and the cache; nothing in this table lookup calls it.
    ClassParamWriter writer;
};

// Short aliases that keep each table row on one line.
const NameTest Eq = NameTest::Equals;
const NameTest In = NameTest::Contains;

// Tried strictly in order, first match wins: the contains rows at the end would
// also take many names of the rows above them.
const ClassDispatchRow kRows[] = {
    {Eq, {L"coronabitmap"}, false, CollectCoronaBitmapParams},
    {Eq, {L"coronamtl"}, false, CollectCoronaMtlParams},
    {Eq, {L"coronalayeredmtl"}, false, CollectCoronaLayeredMtlParams},
    {Eq, {L"coronamixtex"}, false, CollectCoronaMixParams},
    {Eq, {L"coronablendmtl"}, false, CollectCoronaBlendMtlParams},
    {Eq, {L"coronanormal", L"coronanormaltex"}, false, CollectCoronaNormalParams},
    {Eq, {L"coronabumptex"}, false, CollectCoronaBumpTexParams},
    {Eq, {L"coronacolortex", L"coronacolor"}, false, CollectCoronaColorParams},
    {Eq, {L"coronalightmtl"}, false, CollectCoronaLightMtlParams},
    {Eq, {L"coronaskinmtl"}, false, CollectCoronaSkinMtlParams},
    {Eq, {L"coronarayswitchmtl"}, false, CollectCoronaRaySwitchMtlParams},
    {Eq, {L"coronaaotexmap"}, false, CollectCoronaAoParams},
    {Eq, {L"coronacurvature"}, false, CollectCoronaCurvatureParams},
    {Eq, {L"coronashadowcatchermtl"}, false, CollectCoronaShadowCatcherMtlParams},
    {Eq, {L"coronaslicermtl"}, false, CollectCoronaSlicerMtlParams},
    {Eq, {L"coronasky"}, false, CollectCoronaSkyParams},
    {Eq, {L"vraysky"}, false, CollectVRaySkyParams},
    {Eq, {L"coronamappingrandomizer", L"corona mapping randomizer"}, false, CollectCoronaMappingRandomizerParams},
    {Eq, {L"vraymtl"}, false, CollectVRayMtlParams},
    {Eq, {L"vrayhdri", L"vraybitmap"}, false, CollectVRayBitmapParams},
    {Eq, {L"vraynormalmap"}, false, CollectVRayNormalMapParams},
    {Eq, {L"normal bump", L"normal_bump"}, false, CollectNormalBumpParams},
    {Eq, {L"vraycolor"}, false, CollectVRayColorParams},
    {Eq, {L"vraydirt"}, false, CollectVRayDirtParams},
    {Eq, {L"vray2sidedmtl"}, false, CollectVRay2SidedMtlParams},
    {Eq, {L"vraylightmtl"}, false, CollectVRayLightMtlParams},
    {Eq, {L"vrayblendmtl"}, false, CollectVRayBlendMtlParams},
    {Eq, {L"vrayoverridemtl"}, false, CollectVRayOverrideMtlParams},
    {Eq, {L"vraycarpaintmtl"}, false, CollectVRayCarPaintMtlParams},
    {Eq, {L"vrayfastsss2"}, false, CollectVRayFastSss2Params},
    {Eq, {L"vraymultisubtex"}, false, CollectVRayMultiSubTexParams},
    {Eq, {L"vraycomptex"}, false, CollectVRayCompTexParams},
    {Eq, {L"vrayedgestex"}, false, CollectVRayEdgesTexParams},
    {Eq, {L"vraystochasticflakesmtl"}, false, CollectVRayStochasticFlakesMtlParams},
    {Eq, {L"vrayalsurfacemtl", L"vray alsurface mtl"}, false, CollectVRayAlSurfaceMtlParams},
    {Eq, {L"coronafrontback"}, false, CollectCoronaFrontBackParams},
    {Eq, {L"falloff"}, false, CollectFalloffParams},
    {Eq, {L"mix"}, false, CollectCoronaMixParams},  // the host's Mix map shares the Corona mix keys
    {Eq, {L"noise"}, false, CollectNoiseParams},
    {Eq, {L"output"}, false, CollectOutputTexParams},
    {Eq, {L"gradient"}, false, CollectGradientParams},
    {Eq, {L"gradient_ramp", L"gradientramp", L"gradient ramp"}, false, CollectGradientRampParams},
    {Eq, {L"bitmaptexture", L"bitmap"}, false, CollectBitmapTexParams},
    {Eq, {L"color_correction", L"color correction"}, false, CollectColorCorrectionParams},
    {Eq, {L"cellular"}, false, CollectCellularParams},
    {Eq, {L"rgb_multiply", L"rgb multiply"}, false, CollectRgbMultiplyParams},
    {Eq, {L"color_map"}, false, CollectColorMapParams},
    {Eq, {L"blend"}, false, CollectBlendMtlParams},
    {Eq, {L"multitexture"}, false, CollectMultiTextureParams},
    {Eq, {L"checker"}, false, CollectCheckerParams},
    {Eq, {L"mask"}, false, CollectMaskParams},
    {Eq, {L"rgb tint", L"rgb_tint"}, false, CollectRgbTintParams},
    {Eq, {L"color map", L"colormap"}, false, CollectColorMapParams},
    {Eq, {L"coronawire", L"corona wire"}, false, CollectCoronaWireParams},
    {Eq, {L"coronatilemap", L"corona tilemap", L"corona tile map"}, false, CollectCoronaTileMapParams},
    {In, {L"forest color", L"forest_color", L"railclone color", L"railclone_color"}, false, CollectScatterColorParams},
    {Eq,
     {L"splat", L"speckle", L"smoke", L"dent", L"marble", L"perlin marble", L"perlin_marble", L"stucco"},
     false,
     CollectProceduralTexParams},
    {Eq, {L"shellac"}, false, CollectShellacMtlParams},
    {Eq, {L"shell_material", L"shell material"}, false, CollectShellMtlParams},
    {Eq, {L"material_switcher", L"material switcher"}, false, CollectMaterialSwitcherParams},
    {Eq, {L"xref", L"xref_material", L"xref material"}, false, CollectXRefMtlParams},
    {Eq, {L"material_output_selector", L"material output selector"}, false, CollectMaterialOutputSelectorParams},
    {Eq, {L"map_to_material_conversion", L"map to material conversion"}, false, CollectMapToMaterialParams},
    {Eq, {L"morpher", L"morphermaterial", L"morpher material"}, false, CollectMorpherMtlParams},
    {Eq, {L"doublesided", L"double sided"}, false, CollectDoubleSidedMtlParams},
    {Eq, {L"topbottom", L"top/bottom", L"top bottom"}, false, CollectTopBottomMtlParams},
    {Eq, {L"compositematerial", L"composite material"}, false, CollectCompositeMtlParams},
    // The host's Composite map has the same class name; it goes on to the contains row below.
    {Eq, {L"composite"}, true, CollectCompositeMtlParams},
    {Eq, {L"coronaselectmtl", L"corona select mtl"}, false, CollectCoronaSelectMtlParams},
    {Eq, {L"coronaselect", L"corona select"}, false, CollectCoronaSelectParams},
    {Eq, {L"coronatonemapcontrol", L"corona tonemap control"}, false, CollectCoronaTonemapControlParams},
    {Eq, {L"coronabumpconverter", L"corona bump converter"}, false, CollectCoronaBumpConverterParams},
    {Eq,
     {L"standard (legacy)", L"standard", L"standardmaterial", L"standard material"},
     false,
     CollectStandardMtlParams},
    {Eq, {L"physical material", L"physicalmaterial"}, false, CollectPhysicalMtlParams},
    {In, {L"pbr"}, false, CollectPbrMtlParams},
    {In, {L"gltf"}, false, CollectGltfMtlParams},
    {In, {L"legacy", L"physical"}, false, CollectCoronaMtlParams},
    {In, {L"lightmtl"}, false, CollectCoronaLightMtlParams},
    {In, {L"skinmtl"}, false, CollectCoronaSkinMtlParams},
    {In, {L"ao"}, false, CollectCoronaAoParams},
    {In, {L"composite"}, false, CollectCompositeTexParams},
    {In, {L"coronacolorcorrect"}, false, CollectCoronaColorCorrectParams},
    {In, {L"coronamix"}, false, CollectCoronaMixParams},
    {In, {L"coronacolor"}, false, CollectCoronaColorParams},
    {In, {L"rgb_multiply", L"rgb multiply"}, false, CollectRgbMultiplyParams},
    {In, {L"color_map"}, false, CollectColorMapParams},
    {In, {L"multimap"}, false, CollectCoronaMultiMapParams},
    {In, {L"roundedge"}, false, CollectCoronaRoundEdgeParams},
    {In, {L"triplanar"}, false, CollectCoronaTriplanarParams},
};

// True when the row accepts this class name. Material-only rows reject maps before any name is
// tried; otherwise the names are tried in order until a null place or the end of the array.
bool RowMatches(const ClassDispatchRow& row, const std::wstring& lowered, bool isMaterial)
{
    if (row.materialOnly && !isMaterial)
        return false;
    for (const wchar_t* name : row.names) {
        // Rows shorter than kMaxRowNames end at their first null place; the procedural row has
        // none and runs to the end of the array.
        if (!name)
            break;
        // Example: lowered "vraymtl" equals the "vraymtl" name, while a Contains row with "gltf"
        // accepts "gltf material" as well as "gltf".
        const bool hit = row.test == NameTest::Equals ? lowered == name : lowered.find(name) != std::wstring::npos;
        if (hit)
            return true;
    }
    return false;
}

}  // namespace

// Lower-cases the name once, then scans the table from the top and stops at the first accepting
// row. Example: "CoronaMixTex" becomes "coronamixtex" and is taken by the fourth row, so row is 4;
// the later contains row for "coronamix" is never reached.
ClassDispatchMatch FindClassParamWriter(const std::wstring& className, bool isMaterial)
{
    // Every table name is lower case, so both tests need the lowered copy; the caller's string is
    // left unchanged.
    const std::wstring lowered = ToLowerCopy(className);
    ClassDispatchMatch match;
    const int rowCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));
    for (int i = 0; i < rowCount; ++i) {
        if (RowMatches(kRows[i], lowered, isMaterial)) {
            // One-based, so the default of 0 can mean that no row matched.
            match.row = i + 1;
            match.writer = kRows[i].writer;
            break;
        }
    }
    return match;
}

namespace {

// The writer of every class name met so far: a package asks for the same few
// classes thousands of times, and the table is long. Bounded, as class names
// come from the scene.
ClassParamWriter CachedClassParamWriter(const std::wstring& className, bool isMaterial)
{
    // One map per material flag, with index 1 for materials. The split is needed because
    // material-only rows route some names differently: "Composite" reaches the material writer for
    // a material but the texture writer through the contains row for a map. The maps are
    // function-local statics, created on the first call and shared by every later call.
    static std::unordered_map<std::wstring, ClassParamWriter> cache[2];
    const size_t kMaxCachedNames = 1024;
    std::unordered_map<std::wstring, ClassParamWriter>& known = cache[isMaterial ? 1 : 0];
    // Keyed by the name exactly as the host gave it, before lowering, so "CoronaMtl" and
    // "coronamtl" take separate entries holding the same writer.
    const auto found = known.find(className);
    if (found != known.end())
        return found->second;
    // A null writer for an unmatched name is stored too, so unknown classes also skip the table
    // scan on later calls.
    const ClassParamWriter writer = FindClassParamWriter(className, isMaterial).writer;
    // At the bound the whole map is emptied rather than one entry evicted; the new name then
    // becomes its first entry.
    if (known.size() >= kMaxCachedNames)
        known.clear();
    known.emplace(className, writer);
    return writer;
}

}  // namespace

// Writes one object's class-specific members through the cached routing.
JsonMemberList CollectClassParams(Animatable* object)
{
    // The material flag comes from the super class ID; every other super class is routed as a map.
    const ClassParamWriter writer =
        CachedClassParamWriter(GetClassNameString(object), object->SuperClassID() == MATERIAL_CLASS_ID);
    // A class that no row names gives an empty member list rather than an error.
    return writer ? writer(object) : JsonMemberList();
}

}  // namespace zv
