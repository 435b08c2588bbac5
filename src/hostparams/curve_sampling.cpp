#include "hostparams/curve_sampling.h"

#include "hostparams/curve_controls.h"
#include "hostparams/param_access.h"

#include <cmath>

namespace zv {

bool SampleOutputCurve(Animatable* map, int wantedCurves, int curveIndex, std::vector<float>& samples)
{
    ICurveCtl* control = FindOutputCurveControl(map, wantedCurves);
    if (!control || curveIndex < 0 || control->GetNumCurves() <= curveIndex)
        return false;
    ICurve* curve = control->GetControlCurve(curveIndex);
    if (!curve)
        return false;

    const TimeValue t = CurrentSceneTime();
    const float step = 0.03125f;
    const float tolerance = 0.001953125f;
    samples.clear();
    samples.reserve(kCurveSampleCount);
    bool changed = false;
    for (int i = 0; i < kCurveSampleCount; ++i) {
        const float x = static_cast<float>(i) * step;
        Interval valid = AllTime();
        const float y = curve->GetValue(t, x, valid, FALSE);
        samples.push_back(y);
        if (std::fabs(y - x) > tolerance)  // false for NaN
            changed = true;
    }
    return changed;
}

} // namespace zv
