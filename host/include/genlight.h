// Stand-in for the host's general-light interface of its standard lights.
#pragma once

#include "object.h"

class HOSTAPI GenLight : public LightObject {
public:
    virtual BOOL GetUseLight() = 0;
    virtual Point3 GetRGBColor(TimeValue t, Interval& valid) = 0;
    virtual float GetIntensity(TimeValue t, Interval& valid) = 0;
    virtual int GetDecayType() = 0;
    virtual float GetDecayRadius(TimeValue t, Interval& valid) = 0;
    virtual float GetHotspot(TimeValue t, Interval& valid) = 0;
    virtual float GetFallsize(TimeValue t, Interval& valid) = 0;
};
