// A scene of real-sized materials: each a Corona physical material with a
// full parameter block (about 250 parameters, as the renderer's own has) and
// five maps below it (bitmap, colour correction, falloff, mix, normal bump),
// each map with a block of its own size. The writer's by-name reads walk the
// whole block for every name, so the block's size sets their cost.
#include "bench.h"

#include <hostsim/hostsim.h>
#include <hostsim/scene.h>
#include <hostsim/trimesh.h>
#include <hostsim/units.h>

#include <string>
#include <vector>

namespace zv {

namespace {

// Appends the decimal index to the prefix: Numbered(L"Oak", 7) gives L"Oak7", so names stay
// distinct per index.
std::wstring Numbered(const wchar_t* prefix, int i) { return prefix + std::to_wstring(i); }

// The material's texture slots, in the renderer's order; five hold maps.
const wchar_t* const kSlots[] = {
    L"base",
    L"baseRoughness",
    L"baseIor",
    L"baseAnisotropy",
    L"baseAnisoRotation",
    L"baseBump",
    L"edgeColor",
    L"translucency",
    L"translucencyColor",
    L"opacity",
    L"refraction",
    L"refractionAmount",
    L"selfIllum",
    L"clearcoatAmount",
    L"clearcoatIor",
    L"clearcoatRoughness",
    L"clearcoatBump",
    L"clearcoatAbsorption",
    L"sheenAmount",
    L"sheenColor",
    L"sheenRoughness",
    L"sssAmount",
    L"sssRadius",
    L"sssScatter",
    L"volumetricAbsorption",
    L"volumetricScattering",
    L"displacement",
    L"metalness",
    L"thinAbsorption",
    L"alpha",
};

// Parameters the material writer reads, with values of their kinds.
void MaterialValues(hostsim::Block& b, int m)
{
    // m % 50 steps v from 0.25 to 0.74 in 0.01 steps, so the base colour repeats every 50
    // materials; m = 53 gives 0.28.
    const float v = 0.25f + (m % 50) * 0.01f;
    b.Rgb(L"baseColor", Color(v, 0.5f, 0.75f)).Float(L"baseLevel", 1).Float(L"baseRoughness", 0.3f);
    b.Float(L"baseIor", 1.52f).Rgb(L"edgeColor", Color(1, 1, 1)).Float(L"refractionAmount", 0);
    b.Bool(L"useThinMode", false).Rgb(L"selfIllumColor", Color(0, 0, 0)).Float(L"selfIllumLevel", 0);
    b.Float(L"clearcoatAmount", 0).Float(L"clearcoatRoughness", 0).Float(L"clearcoatIor", 1.5f);
    b.Float(L"sheenAmount", 0).Rgb(L"sheenColor", Color(1, 1, 1)).Float(L"sheenRoughness", 0.5f);
    b.Float(L"sssAmount", 0).Rgb(L"sssScatterColor", Color(1, 0.5f, 0.25f)).Float(L"sssRadius", 1, TYPE_WORLD);
    b.Int(L"roughnessMode", 0).Int(L"iorMode", 0).Int(L"metalnessMode", 0).Float(L"metalnessAmount", 0);
    b.Float(L"baseAnisotropy", 0).Float(L"baseAnisotropyRotation", 0).Float(L"opacityLevel", 1);
    b.Rgb(L"opacityColor", Color(1, 1, 1)).Int(L"alphaMode", 0).Rgb(L"volumetricAbsorptionColor", Color(1, 1, 1));
    b.Rgb(L"volumetricScatteringColor", Color(0, 0, 0)).Float(L"scatterDirectionality", 0);
    b.Bool(L"scatterSingleBounce", false).Float(L"absorptionDistance", 10, TYPE_WORLD);
    b.Float(L"displacementMinimum", 0, TYPE_WORLD).Float(L"displacementMaximum", 1, TYPE_WORLD);
    b.Float(L"displacementWaterLevel", 0.5f).Bool(L"displacementWaterLevelOn", false).Int(L"pbrMode", 1);
    b.Float(L"baseBumpMapAmount", 1).Float(L"clearcoatBumpMapAmount", 1);
}

// The material block's fill target before extraParams; every material is topped up to it.
const int kMaterialParams = 250;

// The maps of the five filled slots: Color Correction over a Bitmap in the
// base colour, Falloff in the roughness, Mix in the opacity, Normal Bump in
// the bump.
struct MaterialMaps {
    Texmap* base;
    Texmap* roughness;
    Texmap* opacity;
    Texmap* bump;
};

// Maps an index in kSlots to its map: 0 (base) takes the colour correction, 1 (baseRoughness) the
// falloff, 5 (baseBump) the normal bump and 9 (opacity) the mix. Every other slot gets null.
Texmap* SlotMap(const MaterialMaps& maps, int slot)
{
    switch (slot) {
    case 0: return maps.base;
    case 1: return maps.roughness;
    case 5: return maps.bump;
    case 9: return maps.opacity;
    default: return nullptr;
    }
}

// Filler parameters up to `total`: the renderer's many switches and values
// that no writer reads, but every by-name walk passes.
void Fill(hostsim::Block& b, int count, int total, const wchar_t* prefix)
{
    // Numbering starts at the current count, so the names continue from it: count 70 and total 250
    // add option70 to option249, with float, int and bool in turn by i % 3. A count at or above
    // total adds nothing.
    for (int i = count; i < total; ++i) {
        const std::wstring name = Numbered(prefix, i);
        if (i % 3 == 0)
            b.Float(name.c_str(), 0.5f);
        else if (i % 3 == 1)
            b.Int(name.c_str(), i);
        else
            b.Bool(name.c_str(), true);
    }
}

// The block's parameter definition count, used as Fill's start so a block ends at its target size.
int Count(hostsim::Block& b) { return static_cast<int>(b.get()->GetDesc()->Count()); }

// Creates and names the map, writes its own values, then one reference and one "On" flag per
// sub-map, and fills up to params. slotNames must be at least as long as subs. Sub-maps and slot
// names are registered only when there are subs.
Texmap* MakeMap(const wchar_t* className, const std::wstring& name, const std::vector<Texmap*>& subs,
                const std::vector<std::wstring>& slotNames, void (*values)(hostsim::Block&), int params)
{
    Texmap* map = hostsim::MakeClass<Texmap>(className);
    hostsim::SetName(map, name);
    hostsim::Block b(map);
    values(b);
    for (size_t i = 0; i < subs.size(); ++i) {
        b.Ref(slotNames[i].c_str(), subs[i]);
        b.Bool((slotNames[i] + L"On").c_str(), true);
    }
    // The fill comes after the values and references, so they count towards params rather than
    // being added on top.
    Fill(b, Count(b), params, L"mapOption");
    if (!subs.empty()) {
        hostsim::SetSubTexmaps(map, subs);
        hostsim::SetSlotNames(map, slotNames);
    }
    return map;
}

void BitmapValues(hostsim::Block& b)
{
    b.Text(L"filename", L"C:\\textures\\oak_diffuse.png", TYPE_FILENAME).Float(L"clipu", 0).Float(L"clipv", 0);
    b.Float(L"clipw", 1).Float(L"cliph", 1).Bool(L"apply", false).Int(L"cropPlace", 0).Int(L"filtering", 0);
    b.Int(L"monoOutput", 0).Int(L"rgbOutput", 0).Int(L"alphaSource", 2).Bool(L"preMultAlpha", true);
}

void ColorCorrectionValues(hostsim::Block& b)
{
    b.Rgb(L"color", Color(0.5f, 0.5f, 0.5f)).Int(L"rewireMode", 0).Float(L"hueShift", 0).Float(L"saturation", 0);
    b.Rgb(L"tint", Color(1, 1, 1)).Float(L"tintStrength", 0).Int(L"lightnessMode", 0).Float(L"brightness", 0);
    b.Float(L"contrast", 0).Float(L"gainRGB", 100).Float(L"gammaRGB", 1).Float(L"pivotRGB", 1).Float(L"liftRGB", 0);
    b.Int(L"exposureMode", 0).Float(L"printerLights", 0);
}

void FalloffValues(hostsim::Block& b)
{
    b.Int(L"type", 1).Rgb(L"color1", Color(0, 0, 0)).Rgb(L"color2", Color(1, 1, 1)).Int(L"direction", 0);
    b.Float(L"map1Amount", 100).Float(L"map2Amount", 100).Float(L"nearDistance", 0).Float(L"farDistance", 100);
}

void MixValues(hostsim::Block& b)
{
    b.Int(L"mixOperation", 0).Float(L"mixAmount", 0.5f).Bool(L"mixInSRgb", false);
    b.Rgb(L"color1", Color(0, 0, 0)).Rgb(L"color2", Color(1, 1, 1));
}

void NormalValues(hostsim::Block& b)
{
    b.Float(L"mult_spin", 1).Float(L"bump_spin", 1).Bool(L"flipred", false).Bool(L"flipgreen", false);
    b.Bool(L"swap_rg", false).Int(L"method", 0);
}

MaterialMaps MakeMaps(int m)
{
    // Made first because it becomes the colour correction's only sub-map and is held nowhere else.
    Texmap* bitmap = MakeMap(L"Bitmap", Numbered(L"Bitmap", m), {}, {}, BitmapValues, 45);
    MaterialMaps maps;
    maps.base =
        MakeMap(L"Color Correction", Numbered(L"ColorCorrection", m), {bitmap}, {L"map"}, ColorCorrectionValues, 40);
    maps.roughness = MakeMap(L"Falloff", Numbered(L"Falloff", m), {}, {}, FalloffValues, 25);
    maps.opacity = MakeMap(L"Mix", Numbered(L"Mix", m), {}, {}, MixValues, 20);
    maps.bump = MakeMap(L"Normal Bump", Numbered(L"NormalBump", m), {}, {}, NormalValues, 15);
    return maps;
}

Mtl* MakeMaterial(int m, int extraParams)
{
    // Each material gets a fresh set of five maps, so N materials build 5N maps.
    const MaterialMaps maps = MakeMaps(m);
    Mtl* mtl = hostsim::MakeClass<Mtl>(L"CoronaPhysicalMtl");
    hostsim::SetName(mtl, Numbered(L"Oak", m));
    hostsim::Block b(mtl);
    MaterialValues(b, m);
    std::vector<Texmap*> subs;
    std::vector<std::wstring> slotNames;
    // Walks all 30 slots, and each adds a map reference, an on flag and an amount, so 90
    // parameters come from slots.
    for (int s = 0; s < static_cast<int>(sizeof kSlots / sizeof kSlots[0]); ++s) {
        const std::wstring slot = kSlots[s];
        b.Ref((slot + L"Texmap").c_str(), SlotMap(maps, s));
        b.Bool((slot + L"TexmapOn").c_str(), true);
        b.Float((slot + L"MapAmount").c_str(), 1);
        // Empty slots push null too, so sub-map i lines up with kSlots[i].
        subs.push_back(SlotMap(maps, s));
        slotNames.push_back(slot + L"Texmap");
    }
    // The 39 named values plus the 90 slot parameters stay under 250, so the fill always adds
    // parameters here.
    Fill(b, Count(b), kMaterialParams + extraParams, L"option");
    hostsim::SetSubTexmaps(mtl, subs);
    hostsim::SetSlotNames(mtl, slotNames);
    return mtl;
}

// The parameter definitions of a material and of every map below it.
int TreeParams(MtlBase* object)
{
    // Null stands for an empty slot and adds nothing to the count.
    if (!object)
        return 0;
    int params = 0;
    for (int i = 0; i < object->NumParamBlocks(); ++i)
        if (IParamBlock2* block = object->GetParamBlock(i))
            if (ParamBlockDesc2* desc = block->GetDesc())
                params += desc->Count();
    // The recursion reaches nested maps, such as the bitmap below the colour correction.
    for (int i = 0; i < object->NumSubTexmaps(); ++i)
        params += TreeParams(object->GetSubTexmap(i));
    return params;
}

}  // namespace

// Builds the scene and returns the parameter definition count of the first material's tree, or 0
// when there are no materials.
int BuildRealisticScene(int objects, int materials, int extraParams)
{
    hostsim::Reset();
    hostsim::SetSystemUnit(UNITS_CENTIMETERS, 1);
    std::vector<Mtl*> mtls;
    for (int m = 0; m < materials; ++m)
        mtls.push_back(MakeMaterial(m, extraParams));
    // One shared mesh keeps the stand-in's memory small; ids 0 to 3.
    TriObject* mesh = hostsim::MakeTriObject(3, {{0, 1, 2, 0}, {0, 1, 2, 1}, {0, 1, 2, 2}, {0, 1, 2, 3}});
    // Materials are dealt out in turn: with 10 objects and 4 materials, Plank9 gets material 1.
    for (int i = 0; i < objects; ++i) {
        INode* node = hostsim::MakeNode(Numbered(L"Plank", i).c_str());
        hostsim::SetObjectRef(node, mesh);
        hostsim::SetMtl(node, mtls[static_cast<size_t>(i % materials)]);
        // Each plank sits one unit further along x, so no two share a position.
        hostsim::SetObjectTM(node, hostsim::Translation(static_cast<float>(i), 0, 0));
    }
    // Fill tops each block up to its target, so with extraParams 0 this is 250 + 40 + 45 + 25 + 20
    // + 15 = 395.
    return TreeParams(mtls.empty() ? nullptr : mtls[0]);
}

}  // namespace zv
