// Stand-in for the host's standard material interface, as far as the plug-in
// reads it, and for the standard UV generator of texture maps.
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

// Tiling flags of a UV generator.
#define U_WRAP (1 << 0)
#define V_WRAP (1 << 1)
#define U_MIRROR (1 << 2)
#define V_MIRROR (1 << 3)

class HOSTAPI UVGen : public MtlBase {};

// Angles are radians.
class HOSTAPI StdUVGen : public UVGen {
public:
    virtual float GetUOffs(TimeValue t) = 0;
    virtual float GetVOffs(TimeValue t) = 0;
    virtual float GetUScl(TimeValue t) = 0;
    virtual float GetVScl(TimeValue t) = 0;
    virtual float GetUAng(TimeValue t) = 0;
    virtual float GetVAng(TimeValue t) = 0;
    virtual float GetWAng(TimeValue t) = 0;
    virtual int GetTextureTiling() = 0;
    virtual int GetMapChannel() = 0;
    virtual BOOL GetUseRealWorldScale() = 0;
};
