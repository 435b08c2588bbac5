// Stand-in for the host's materials and texture maps.
#pragma once

#include "iparamb2.h"

class HOSTAPI MtlBase : public ReferenceTarget {
public:
    virtual MSTR GetName() { return MSTR(simName); }
    virtual void SetName(const MSTR& name) { simName = name.data(); }
    virtual int NumSubTexmaps() { return static_cast<int>(simSubTexmaps.size()); }
    virtual Texmap* GetSubTexmap(int i);
    virtual MSTR GetSubTexmapSlotName(int i, bool localized = true);

    std::wstring simName;
    std::vector<Texmap*> simSubTexmaps;
    std::vector<std::wstring> simSlotNames;
};

class HOSTAPI Mtl : public MtlBase {
public:
    SClass_ID SuperClassID() override { return MATERIAL_CLASS_ID; }
    virtual int NumSubMtls() { return static_cast<int>(simSubMtls.size()); }
    virtual Mtl* GetSubMtl(int i);

    std::vector<Mtl*> simSubMtls;
};

class HOSTAPI Texmap : public MtlBase {
public:
    SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }
};
