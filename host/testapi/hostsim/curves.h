// Test-facing builders of curve controls and texture outputs.
#pragma once

#include "hostsim.h"

namespace hostsim {

using CurveFunction = std::function<float(float)>;

// One GetValue asked of a curve.
struct CurveEval {
    TimeValue t;
    float x;
    Interval ivalid;
    BOOL useLookupTable;
};

// The curve answers f(x); without a function it answers 0.
HOSTAPI void SetCurveFunction(ICurve* curve, CurveFunction f);
HOSTAPI const std::vector<CurveEval>& CurveEvals(ICurve* curve);
// Entries may be null.
HOSTAPI void SetCurves(ICurveCtl* control, std::vector<ICurve*> curves);

inline ICurve* MakeCurve(CurveFunction f)
{
    ICurve* curve = Make<ICurve>();
    SetCurveFunction(curve, std::move(f));
    return curve;
}

// A control with one curve per function; an empty function stands for a null curve.
inline ICurveCtl* MakeCurveControl(const std::vector<CurveFunction>& curves)
{
    ICurveCtl* control = Make<ICurveCtl>();
    std::vector<ICurve*> made;
    for (const CurveFunction& f : curves)
        made.push_back(f ? MakeCurve(f) : nullptr);
    SetCurves(control, std::move(made));
    return control;
}

}  // namespace hostsim
