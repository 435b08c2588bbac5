// Collectors of the host's own lights: photometric lights by parameter name,
// standard lights through the general-light interface.
#include "scene/light_classes.h"
#include "scene/light_param_rows.h"
#include "scene/light_params.h"
#include "scene/photometric_distribution.h"

#include <genlight.h>

#include <string>

namespace zv {

// The photometric rows are written in three groups, so "distribution" and "shape" fall between
// them in a fixed order. The lambda's return value tells CollectLightMembers whether the light has
// a target.
JsonMemberList CollectPhotometricLightParams(INode* node, TimeValue t)
{
    static const LightParamRow beforeDistribution[] = {
        ParamKey(L"on", L"on"),
        ParamKey(L"intensity", L"intensity"),
        ParamKey(L"intensityType", L"intensity_type"),
        ParamKey(L"intensityAt", L"intensity_at"),
    };
    static const LightParamRow beforeShape[] = {
        ParamKey(L"rgbFilter", L"color"),
        ParamKey(L"useKelvin", L"use_kelvin"),
        ParamKey(L"kelvin", L"temperature"),
        ParamKey(L"targeted", L"targeted"),
        ParamKey(L"useMultiplier", L"use_multiplier"),
        ParamKey(L"multiplier", L"multiplier"),
        ParamKey(L"hotspot", L"hotspot"),
        ParamKey(L"falloff", L"falloff"),
        ParamKey(L"xRotation", L"web_rotation_x"),
        ParamKey(L"yRotation", L"web_rotation_y"),
        ParamKey(L"zRotation", L"web_rotation_z"),
    };
    // The size rows use MetresKey, while the other rows use ParamKey. AppendLightRows receives
    // metresPerUnit with every group.
    static const LightParamRow sizes[] = {
        MetresKey(L"light_length", L"length"),
        MetresKey(L"light_Width", L"width"),
        MetresKey(L"light_Radius", L"radius"),
    };
    return CollectLightMembers(node, t, [](JsonMemberList& m, const LightContext& c) {
        AppendLightRows(m, c.light, beforeDistribution, c.metresPerUnit);
        const int32_t distribution = QueryPhotometricDistribution(c.node);
        // A negative answer from QueryPhotometricDistribution leaves the key out.
        if (distribution >= 0)
            m.Add(L"distribution", std::to_wstring(distribution));
        AppendLightRows(m, c.light, beforeShape, c.metresPerUnit);
        // A photometric class the table does not know still emits from a point.
        const wchar_t* shape = GetPhotometricShapeName(c.light);
        m.Add(L"shape", QuoteJsonString(shape ? shape : L"point"));
        AppendLightRows(m, c.light, sizes, c.metresPerUnit);
        return HasTarget(c.node);
    });
}

namespace {

// Only the host's general lights answer the reads of the standard collector.
GenLight* AsGeneralLight(Object* object)
{
    // dynamic_cast gives null for a light-superclass object that is not a GenLight.
    return object && object->SuperClassID() == LIGHT_CLASS_ID ? dynamic_cast<GenLight*>(object) : nullptr;
}

}  // namespace

JsonMemberList CollectStandardLightParams(INode* node, TimeValue t)
{
    // Checking first lets a non-general light return an empty list without calling
    // CollectLightMembers.
    if (!node || !AsGeneralLight(node->EvalWorldState(t, TRUE).obj))
        return JsonMemberList();
    return CollectLightMembers(node, t, [](JsonMemberList& m, const LightContext& c) {
        GenLight* light = AsGeneralLight(c.light);  // checked before the evaluation above
        Interval valid = FOREVER;
        const Point3 color = light->GetRGBColor(c.t, valid);
        m.Add(L"on", FormatJsonBool(light->GetUseLight() != 0));
        m.Add(L"color", FormatJsonColor(color.x, color.y, color.z));
        m.Add(L"intensity", FormatJsonFloat(light->GetIntensity(c.t, valid)));
        // The decay type is written as the host's integer code.
        m.Add(L"decay", std::to_wstring(light->GetDecayType()));
        m.Add(L"decay_radius", FormatJsonFloat(light->GetDecayRadius(c.t, valid)));
        // Omni lights have no cone. Hotspot and falloff are written for every other general light
        // class.
        if (c.light->ClassID() != Class_ID(OMNI_LIGHT_CLASS_ID, 0)) {
            m.Add(L"hotspot", FormatJsonFloat(light->GetHotspot(c.t, valid)));
            m.Add(L"falloff", FormatJsonFloat(light->GetFallsize(c.t, valid)));
        }
        return HasTarget(c.node);
    });
}

}  // namespace zv
