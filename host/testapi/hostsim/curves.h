// Test-facing builders of curve controls and texture outputs.
#pragma once

#include "hostsim.h"

namespace hostsim {

using CurveFunction = std::function<float(float)>;

inline ICurve* MakeCurve(CurveFunction f)
{
    ICurve* curve = Make<ICurve>();
    curve->simFunction = std::move(f);
    return curve;
}

// A control with one curve per function; an empty function stands for a null curve.
inline ICurveCtl* MakeCurveControl(const std::vector<CurveFunction>& curves)
{
    ICurveCtl* control = Make<ICurveCtl>();
    for (const CurveFunction& f : curves)
        control->simCurves.push_back(f ? MakeCurve(f) : nullptr);
    return control;
}

} // namespace hostsim
