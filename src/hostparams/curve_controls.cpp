/*
 * Finds the host's curve controls below a texture map by walking its sub-animatable tree to
 * bounded depths. FindOutputCurveControl first gathers texture outputs, without entering nested
 * maps. It then gathers curve controls among the outputs' subs and picks one by curve count.
 * FindMixCurveControl tries a named parameter, then the map's direct subs, then reference-target
 * parameters of its parameter blocks. Each lookup returns the first match in sub-animatable order
 * and reads parameters at the current scene time.
 */
#include "hostparams/curve_controls.h"

#include "hostparams/param_access.h"

namespace zv {

namespace {

ICurveCtl* AsCurveControl(Animatable* anim) { return IsCurveControl(anim) ? static_cast<ICurveCtl*>(anim) : nullptr; }

// The first curve control held by a reference-target parameter (entry 0) of the
// block; a read the host refuses is passed over.
ICurveCtl* FindCurveControlInBlock(IParamBlock2* block, TimeValue t)
{
    ParamBlockDesc2* desc = block->GetDesc();
    if (!desc)
        return nullptr;
    const int count = desc->Count();
    for (int i = 0; i < count; ++i) {
        const ParamDef& def = desc->GetParamDefByIndex(static_cast<unsigned short>(i));
        if (def.type != TYPE_REFTARG && def.type != TYPE_REFTARG_TAB)
            continue;
        if (def.type == TYPE_REFTARG_TAB && block->Count(def.ID) < 1)
            continue;  // an empty table has no entry 0 to read
        ReferenceTarget* ref = nullptr;
        Interval valid = AllTime();
        if (block->GetValue(def.ID, t, ref, valid, 0))
            if (ICurveCtl* control = AsCurveControl(ref))
                return control;
    }
    return nullptr;
}

}  // namespace

bool IsCurveControl(Animatable* anim) { return anim && anim->ClassID() == CURVE_CONTROL_CLASS_ID; }

void CollectTextureOutputs(Animatable* anim, int depth, std::vector<Animatable*>& outputs)
{
    // A negative depth stops the walk. Depth 0 still looks at the direct subs but does not recurse
    // into them.
    if (!anim || depth < 0)
        return;
    const int count = anim->NumSubs();
    for (int i = 0; i < count; ++i) {
        Animatable* sub = anim->SubAnim(i);
        if (!sub)
            continue;
        const SClass_ID superClass = sub->SuperClassID();
        if (superClass == TEXOUTPUT_CLASS_ID)
            outputs.push_back(sub);
        else if (superClass != TEXMAP_CLASS_ID && depth > 0)
            CollectTextureOutputs(sub, depth - 1, outputs);
    }
}

void CollectCurveControlsDeep(Animatable* anim, int depth, std::vector<ICurveCtl*>& controls)
{
    if (!anim || depth < 0)
        return;
    const int count = anim->NumSubs();
    for (int i = 0; i < count; ++i) {
        Animatable* sub = anim->SubAnim(i);
        if (!sub)
            continue;
        // A control that is found is not searched inside; only non-controls are entered while
        // depth remains.
        if (ICurveCtl* control = AsCurveControl(sub))
            controls.push_back(control);
        else if (depth > 0)
            CollectCurveControlsDeep(sub, depth - 1, controls);
    }
}

ICurveCtl* FindOutputCurveControl(Animatable* map, int wantedCurves)
{
    if (!map)
        return nullptr;
    std::vector<Animatable*> outputs;
    // Depth 2 reaches outputs up to three levels below the map: its direct subs, plus two more
    // levels.
    CollectTextureOutputs(map, 2, outputs);

    std::vector<ICurveCtl*> candidates;
    for (Animatable* output : outputs) {
        const int count = output->NumSubs();
        for (int i = 0; i < count; ++i) {
            Animatable* sub = output->SubAnim(i);
            if (!sub)
                continue;
            if (ICurveCtl* control = AsCurveControl(sub))
                candidates.push_back(control);
            else
                CollectCurveControlsDeep(sub, 1, candidates);
        }
    }
    // An exact curve count wins, first in collection order. For example, with candidates of 1 and
    // 3 curves and wantedCurves 3, the second candidate is returned.
    for (ICurveCtl* control : candidates)
        if (control->GetNumCurves() == wantedCurves)
            return control;
    // Without an exact match, a lone candidate with at least one curve is accepted. Two or more
    // mismatched candidates give null.
    if (candidates.size() == 1 && candidates[0]->GetNumCurves() >= 1)
        return candidates[0];
    return nullptr;
}

ICurveCtl* FindMixCurveControl(Animatable* map)
{
    // GetRefParamByName and AsCurveControl both answer null for a null map, so the null check can
    // follow this line.
    if (ICurveCtl* control = AsCurveControl(GetRefParamByName(map, L"mixCurve")))
        return control;
    if (!map)
        return nullptr;
    // The time is needed only for reading reference-target parameters of the blocks below.
    const TimeValue t = CurrentSceneTime();
    const int count = map->NumSubs();
    for (int i = 0; i < count; ++i) {
        Animatable* sub = map->SubAnim(i);
        if (!sub)
            continue;
        if (ICurveCtl* control = AsCurveControl(sub))
            return control;
        // Only parameter blocks that are direct subs are searched; a control deeper inside other
        // subs is not found here.
        if (sub->SuperClassID() == PARAMETER_BLOCK2_CLASS_ID)
            if (ICurveCtl* control = FindCurveControlInBlock(static_cast<IParamBlock2*>(sub), t))
                return control;
    }
    return nullptr;
}

}  // namespace zv
