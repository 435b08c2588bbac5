// Stand-in for the host's materials and texture maps.
#pragma once

#include "iparamb2.h"

class HOSTAPI MtlBase : public ReferenceTarget {
public:
    virtual MSTR GetName();
    virtual void SetName(const MSTR& name);
    virtual int NumSubTexmaps();
    // Returns null for an index below 0 or at or past NumSubTexmaps().
    virtual Texmap* GetSubTexmap(int i);
    virtual MSTR GetSubTexmapSlotName(int i, bool localized = true);
};

class HOSTAPI Mtl : public MtlBase {
public:
    // Materials and maps differ here only by their super class id.
    SClass_ID SuperClassID() override { return MATERIAL_CLASS_ID; }
    virtual int NumSubMtls();
    virtual Mtl* GetSubMtl(int i);
};

class HOSTAPI Texmap : public MtlBase {
public:
    SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }
};
