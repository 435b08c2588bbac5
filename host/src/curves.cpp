/*
 * Evaluates curves through the function set by SetCurveFunction, logging each evaluation's
 * arguments while recording, and lets a curve control list the curves given to SetCurves.
 */
#include "world.h"

using hostsim::StateOf;

float ICurve::GetValue(TimeValue t, float fX, Interval& ivalid, BOOL UseLookupTable)
{
    auto& state = StateOf(this);
    if (hostsim::RecordingCalls())
        state.evals.push_back({t, fX, ivalid, UseLookupTable});
    // A curve with no function gives 0 for every input; the time, interval and lookup flag never
    // change the result.
    return state.function ? state.function(fX) : 0.0f;
}

Class_ID ICurveCtl::ClassID() { return CURVE_CONTROL_CLASS_ID; }

int ICurveCtl::GetNumCurves() { return static_cast<int>(StateOf(this).curves.size()); }

ICurve* ICurveCtl::GetControlCurve(int numCurve)
{
    // An index outside 0 to count-1 gives null instead of reading out of range.
    return numCurve >= 0 && numCurve < GetNumCurves() ? StateOf(this).curves[numCurve] : nullptr;
}

namespace hostsim {

void SetCurveFunction(ICurve* curve, CurveFunction f) { StateOf(curve, "SetCurveFunction").function = std::move(f); }

const std::vector<CurveEval>& CurveEvals(ICurve* curve) { return StateOf(curve, "CurveEvals").evals; }

void SetCurves(ICurveCtl* control, std::vector<ICurve*> curves)
{
    StateOf(control, "SetCurves").curves = std::move(curves);
}

}  // namespace hostsim
