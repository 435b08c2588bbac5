// Stand-in for the host's curve control and its curves.
#pragma once

#include "animtbl.h"

#include <functional>
#include <vector>

#define CURVE_CONTROL_CLASS_ID Class_ID(0x14585773, 0x483a7dcf)

class HOSTAPI ICurve : public ReferenceTarget {
public:
    // The curve's y at `fX` (0..1) at time `t`.
    virtual float GetValue(TimeValue t, float fX, Interval& ivalid, BOOL UseLookupTable = FALSE);

    // Stand-in state: the curve as a function of x, and every evaluation asked of it.
    std::function<float(float)> simFunction;
    struct SimEval {
        TimeValue t;
        float x;
        Interval ivalid;
        BOOL useLookupTable;
    };
    std::vector<SimEval> simEvals;
};

class HOSTAPI ICurveCtl : public ReferenceTarget {
public:
    Class_ID ClassID() override;
    virtual int GetNumCurves();
    virtual ICurve* GetControlCurve(int numCurve);

    std::vector<ICurve*> simCurves;  // entries may be null
};
