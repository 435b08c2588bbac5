// Stand-in for the host's standard material interface, as far as the plug-in reads it.
#pragma once

#include "max.h"

class HOSTAPI StdMat : public Mtl {
public:
    virtual BOOL GetTwoSided();
    virtual BOOL GetWire();
    virtual Color GetDiffuse(TimeValue t);
    virtual Color GetSpecular(TimeValue t);
    virtual Color GetFilter(TimeValue t);
    virtual float GetShininess(TimeValue t);
    virtual float GetShinStr(TimeValue t);
    virtual float GetSelfIllum(TimeValue t);
    virtual float GetOpacity(TimeValue t);
    virtual float GetIOR(TimeValue t);
    virtual BOOL MapEnabled(int id);
    virtual float GetTexmapAmt(int id, TimeValue t);
};

class HOSTAPI StdMat2 : public StdMat {};
