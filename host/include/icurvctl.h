// Stand-in for the host's curve control and its curves.
#pragma once

#include "animtbl.h"

#define CURVE_CONTROL_CLASS_ID Class_ID(0x14585773, 0x483a7dcf)

class HOSTAPI ICurve : public ReferenceTarget {
public:
    // The curve's y at `fX` (0..1) at time `t`.
    virtual float GetValue(TimeValue t, float fX, Interval& ivalid, BOOL UseLookupTable = FALSE);
};

class HOSTAPI ICurveCtl : public ReferenceTarget {
public:
    Class_ID ClassID() override;
    virtual int GetNumCurves();
    virtual ICurve* GetControlCurve(int numCurve);
};
