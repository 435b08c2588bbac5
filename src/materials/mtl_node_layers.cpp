// The layer children of a material: one per sub-material slot, with its blend
// amount, its blend-map amount and its switch where the material has them.
#include "materials/internal/mtl_node_parts.h"
#include "materials/mtl_node_tree.h"

#include "hostparams/map_slot_switches.h"
#include "hostparams/param_access.h"
#include "json/json_text.h"

namespace zv {

namespace {

struct LayerAmounts {
    float blend = 1.0f;
    float map = -1.0f;  // negative: the layer has no blend-map amount
};

// A "blendAmounts" table entry decides alone; otherwise layer i > 0 reads the
// parameters numbered i - 1 ("blend_0" belongs to the second layer).
LayerAmounts ReadLayerAmounts(Mtl* mtl, int i)
{
    LayerAmounts amounts;
    const ParamValue tab = GetTabParamValueByName(mtl, L"blendAmounts", i);
    if (tab.kind == ParamValueKind::Float) {
        amounts.blend = tab.floatValue;
        return amounts;
    }
    if (i == 0)
        return amounts;
    const std::wstring k = std::to_wstring(i - 1);
    const ParamValue blend = GetParamValueByName(mtl, (L"blend_" + k).c_str());
    if (blend.kind == ParamValueKind::Color)
        amounts.blend = (blend.color.r + blend.color.g + blend.color.b) / 3.0f;
    else if (blend.kind == ParamValueKind::Float)
        amounts.blend = blend.floatValue;
    if (blend.kind == ParamValueKind::None)
        return amounts;
    ParamValue mult = GetParamValueByName(mtl, (L"texmap_blend_mult_" + k).c_str());
    if (mult.kind == ParamValueKind::None)
        mult = GetTabParamValueByName(mtl, L"texmap_blend_multiplier", i - 1);
    if (mult.kind == ParamValueKind::Float)
        amounts.map = mult.isPercent ? mult.floatValue * 100.0f : mult.floatValue;
    return amounts;
}

}  // namespace

void AppendLayerChildren(Mtl* mtl, int depth, int level, MtlNodeChildren& children)
{
    const std::wstring m = MakeIndent(depth + 1);
    const int count = mtl->NumSubMtls();
    for (int i = 0; i < count; ++i) {
        Mtl* sub = mtl->GetSubMtl(i);
        const LayerAmounts amounts = ReadLayerAmounts(mtl, i);
        // Written whether or not the layer is switched on.
        const std::wstring materialText = sub ? WriteMtlNode(sub, depth + 1, level + 1) : L"null";
        bool found = false;
        const bool enabled = IsMapIndexEnabled(mtl, i, &found);

        const std::wstring key = children.FreeNumberedKey(L"layer_", i + 1);
        children.keys.Add(key);
        std::wstring text = m + L"  \"" + key + L"\": {\n";
        text += m + L"    \"material\": " + materialText + L",\n";
        if (found)
            text += m + L"    \"enabled\": " + FormatJsonBool(enabled) + L",\n";
        if (amounts.map >= 0.0f)  // false for NaN as well
            text += m + L"    \"blend_map_amount\": " + FormatJsonFloat(amounts.map) + L",\n";
        text += m + L"    \"blend_amount\": " + FormatJsonFloat(amounts.blend) + L"\n";
        children.Add(text + m + L"  }");
    }
}

void AppendOutputSelectorLayer(Mtl* mtl, int depth, int level, MtlNodeChildren& children)
{
    if (!children.empty)
        return;
    ReferenceTarget* source = GetRefParamByName(mtl, L"source");
    if (!source || source->SuperClassID() != MATERIAL_CLASS_ID)
        return;
    const std::wstring m = MakeIndent(depth + 1);
    const std::wstring key = children.FreeNumberedKey(L"layer_", 1);
    children.keys.Add(key);
    children.Add(m + L"  \"" + key + L"\": {\n" + m + L"    \"material\": " +
                 WriteMtlNode(source, depth + 1, level + 1) + L",\n" + m + L"    \"blend_amount\": " +
                 FormatJsonFloat(1.0f) + L"\n" + m + L"  }");
}

}  // namespace zv
