// Collectors of the Corona and V-Ray lights, read by their parameter names.
#include "scene/light_params.h"

#include "hostparams/param_access.h"
#include "scene/light_param_rows.h"
#include "json/text_utils.h"

namespace zv {

namespace {

// The V-Ray light type whose emitter is a mesh.
constexpr int32_t kVRayMeshLightType = 3;

// A mesh light has its mesh when a "mesh_source" node parameter holds a node,
// or, failing that, when the light references a geometric object.
bool HasMeshSource(Object* light, TimeValue t)
{
    // Scans every parameter block for a node-typed definition named mesh_source, compared without
    // case, and reads it at `t`. The first one holding a node ends the search.
    const int blockCount = light->NumParamBlocks();
    for (int b = 0; b < blockCount; ++b) {
        IParamBlock2* block = light->GetParamBlock(b);
        ParamBlockDesc2* desc = block ? block->GetDesc() : nullptr;
        const int defCount = desc ? desc->Count() : 0;
        for (int d = 0; d < defCount; ++d) {
            const ParamDef& def = desc->GetParamDefByIndex(static_cast<unsigned short>(d));
            // Definitions without an internal name are skipped before the comparison, so
            // EqualsNoCase never receives null.
            if (def.type != TYPE_INODE || !def.int_name || !EqualsNoCase(def.int_name, L"mesh_source"))
                continue;
            INode* source = nullptr;
            Interval valid = FOREVER;
            // GetValue needs an interval to narrow; the narrowed validity is not used here.
            block->GetValue(def.ID, t, source, valid, 0);
            if (source)
                return true;
        }
    }
    // This is reached only when no mesh_source parameter holds a node. Any reference to a
    // geometric object then counts, whatever reference slot it sits in.
    const int refCount = light->NumRefs();
    for (int i = 0; i < refCount; ++i) {
        ReferenceTarget* ref = light->GetReference(i);
        if (ref && ref->SuperClassID() == GEOMOBJECT_CLASS_ID)
            return true;
    }
    return false;
}

}  // namespace

// The row tables are static locals, built on the first call and shared by every later call. That
// is why the capture-less lambdas can use them.
JsonMemberList CollectCoronaLightParams(INode* node, TimeValue t)
{
    static const LightParamRow rows[] = {
        ParamKey(L"on", L"on"),
        ParamKey(L"shape", L"shape"),
        MetresKey(L"width", L"width"),
        MetresKey(L"height", L"height"),
        ParamKey(L"intensity", L"intensity"),
        ParamKey(L"intensityUnits", L"intensity_units"),
        ParamKey(L"color", L"color"),
        ParamKey(L"colorMode", L"color_mode"),
        ParamKey(L"blackbodyTemp", L"temperature"),
        ParamKey(L"directionality", L"directionality"),
        ParamKey(L"targeted", L"targeted"),
        ParamKey(L"twosidedEmission", L"twosided_emission"),
        ParamKey(L"visibleDirectly", L"visible_directly"),
        ParamKey(L"visibleRefl", L"visible_refl"),
        ParamKey(L"visibleRefr", L"visible_refr"),
        ParamKey(L"iesOn", L"ies_on"),
        ParamKey(L"shadowcatcherIlluminator", L"shadowcatcher_illuminator"),
        ParamKey(L"occludeOtherLights", L"occlude_other_lights"),
    };
    // The callback's answer comes from the light's own "targeted" parameter through ReadBoolFlag.
    // The V-Ray sun and IES instead ask HasTarget about the node.
    return CollectLightMembers(node, t, [](JsonMemberList& m, const LightContext& c) {
        AppendLightRows(m, c.light, rows, c.metresPerUnit);
        return ReadBoolFlag(c.light, L"targeted");
    });
}

// The only MetresKey row here is the target distance. The rows are appended with the context's
// metresPerUnit, just as for the other lights.
JsonMemberList CollectCoronaSunParams(INode* node, TimeValue t)
{
    static const LightParamRow rows[] = {
        ParamKey(L"on", L"on"),
        ParamKey(L"intensity", L"intensity"),
        ParamKey(L"colorDirect", L"color"),
        ParamKey(L"colorMode", L"color_mode"),
        ParamKey(L"blackbodyTemperature", L"temperature"),
        ParamKey(L"sizeMultiplier", L"size_multiplier"),
        ParamKey(L"targeted", L"targeted"),
        MetresKey(L"targetDistance", L"target_distance"),
        ParamKey(L"visibleDirectly", L"visible_directly"),
        ParamKey(L"visibleRefl", L"visible_refl"),
        ParamKey(L"visibleRefr", L"visible_refr"),
        ParamKey(L"shadowsFromClouds", L"shadows_from_clouds"),
    };
    // As for the Corona light, the answer is the "targeted" parameter rather than the node's
    // target.
    return CollectLightMembers(node, t, [](JsonMemberList& m, const LightContext& c) {
        AppendLightRows(m, c.light, rows, c.metresPerUnit);
        return ReadBoolFlag(c.light, L"targeted");
    });
}

JsonMemberList CollectVRayLightParams(INode* node, TimeValue t)
{
    // Sizes stay in scene units: the receiving side converts them itself.
    static const LightParamRow rows[] = {
        ParamKey(L"on", L"on"),
        ParamKey(L"type", L"vray_light_type"),
        ParamKey(L"targeted", L"targeted"),
        ParamKey(L"target_distance", L"target_distance"),
        ParamKey(L"color", L"color"),
        ParamKey(L"color_mode", L"color_mode"),
        ParamKey(L"color_temperature", L"temperature"),
        ParamKey(L"multiplier", L"intensity"),
        ParamKey(L"normalizeColor", L"intensity_units"),
        ParamKey(L"size0", L"half_width"),
        ParamKey(L"size1", L"half_height"),
        ParamKey(L"size2", L"half_depth"),
        ParamKey(L"sizeWidth", L"width"),
        ParamKey(L"sizeLength", L"height"),
        ParamKey(L"DoubleSided", L"twosided_emission"),
        ParamKey(L"invisible", L"invisible"),
        ParamKey(L"castShadows", L"cast_shadows"),
        ParamKey(L"noDecay", L"no_decay"),
        ParamKey(L"skylightPortal", L"portal"),
        ParamKey(L"dome_spherical", L"dome_spherical"),
    };
    // The type is read twice: once as an ordinary row, and again below to decide whether has_mesh
    // is added.
    return CollectLightMembers(node, t, [](JsonMemberList& m, const LightContext& c) {
        AppendLightRows(m, c.light, rows, c.metresPerUnit);
        const ParamValue type = GetParamValueByName(c.light, L"type");
        // has_mesh appears only for an integer type equal to kVRayMeshLightType. Any other type,
        // or a type of another kind, gets no has_mesh member at all rather than false.
        if (type.kind == ParamValueKind::Int && type.intValue == kVRayMeshLightType)
            m.Add(L"has_mesh", FormatJsonBool(HasMeshSource(c.light, c.t)));
        // Every V-Ray light answers false here, whatever its "targeted" row holds.
        return false;
    });
}

JsonMemberList CollectVRaySunParams(INode* node, TimeValue t)
{
    static const LightParamRow rows[] = {
        ParamKey(L"enabled", L"on"),
        ParamKey(L"intensity_multiplier", L"intensity"),
        ParamKey(L"size_multiplier", L"size_multiplier"),
        ParamKey(L"filter_Color", L"color"),
        ParamKey(L"color_mode", L"color_mode"),
        ParamKey(L"turbidity", L"turbidity"),
        ParamKey(L"invisible", L"invisible"),
    };
    // The V-Ray sun's answer comes from the node through HasTarget, not from a parameter.
    return CollectLightMembers(node, t, [](JsonMemberList& m, const LightContext& c) {
        AppendLightRows(m, c.light, rows, c.metresPerUnit);
        return HasTarget(c.node);
    });
}

JsonMemberList CollectVRayIesParams(INode* node, TimeValue t)
{
    static const LightParamRow rows[] = {
        ParamKey(L"enabled", L"on"),
        ParamKey(L"power", L"power"),
        ParamKey(L"override_intensity", L"override_intensity"),
        ParamKey(L"intensity_value", L"intensity_value"),
        ParamKey(L"intensity_type", L"intensity_type"),
        ParamKey(L"color", L"color"),
        ParamKey(L"color_mode", L"color_mode"),
        ParamKey(L"color_temperature", L"temperature"),
        ParamKey(L"filter_color", L"filter_color"),
        ParamKey(L"use_light_shape", L"use_light_shape"),
        ParamKey(L"shape", L"shape"),
        ParamKey(L"shape_actual", L"shape_actual"),
        ParamKey(L"override_shape", L"override_shape"),
        ParamKey(L"cast_shadows", L"cast_shadows"),
        ParamKey(L"targeted", L"targeted"),
    };
    // Like the sun, the IES light takes its answer from HasTarget on the node, even though
    // "targeted" is also written as a row.
    return CollectLightMembers(node, t, [](JsonMemberList& m, const LightContext& c) {
        AppendLightRows(m, c.light, rows, c.metresPerUnit);
        return HasTarget(c.node);
    });
}

JsonMemberList CollectVRayAmbientLightParams(INode* node, TimeValue t)
{
    static const LightParamRow rows[] = {
        ParamKey(L"enabled", L"on"),
        ParamKey(L"color", L"color"),
        ParamKey(L"intensity", L"intensity"),
        ParamKey(L"mode", L"mode"),
        ParamKey(L"compensate_exposure", L"compensate_exposure"),
    };
    // The ambient light appends its rows and always answers false.
    return CollectLightMembers(node, t, [](JsonMemberList& m, const LightContext& c) {
        AppendLightRows(m, c.light, rows, c.metresPerUnit);
        return false;
    });
}

}  // namespace zv
