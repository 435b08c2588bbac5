#include "world.h"

float ICurve::GetValue(TimeValue t, float fX, Interval& ivalid, BOOL UseLookupTable)
{
    simEvals.push_back({t, fX, ivalid, UseLookupTable});
    return simFunction ? simFunction(fX) : 0.0f;
}

Class_ID ICurveCtl::ClassID() { return CURVE_CONTROL_CLASS_ID; }

int ICurveCtl::GetNumCurves() { return static_cast<int>(simCurves.size()); }

ICurve* ICurveCtl::GetControlCurve(int numCurve)
{
    return numCurve >= 0 && numCurve < GetNumCurves() ? simCurves[numCurve] : nullptr;
}
