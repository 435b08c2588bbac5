// The host's Falloff map: its plain settings and, when it bends, the mix curve.
#include "materials/host_map_writers.h"

#include "materials/writer_table.h"

#include "hostparams/curve_controls.h"
#include "hostparams/curve_sampling.h"

#include <algorithm>

namespace zv {

JsonMemberList CollectFalloffParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"type", L"falloff_type"),
        Plain(L"color1", L"color1"),
        Plain(L"color2", L"color2"),
        Plain(L"direction", L"direction"),
        Plain(L"map1Amount", L"map1_amount"),
        Plain(L"map2Amount", L"map2_amount"),
        Plain(L"nearDistance", L"near_distance"),
        Plain(L"farDistance", L"far_distance"),
    };
    JsonMemberList members = WriteParamRows(map, rows);

    ICurveCtl* control = FindMixCurveControl(map);
    ICurve* curve = control && control->GetNumCurves() >= 1 ? control->GetControlCurve(0) : nullptr;
    if (!curve)
        return members;
    // The mix is a fraction: a curve drawn outside [0, 1] mixes as its bound.
    std::vector<float> samples = SampleCurve(curve);
    for (float& y : samples)
        y = std::min(std::max(y, 0.0f), 1.0f);
    if (SamplesLeaveIdentity(samples))
        members.Add(L"mix_curve", FloatsToJsonArray(samples));
    return members;
}

}  // namespace zv
