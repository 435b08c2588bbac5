// Stand-in for the host's scene nodes.
#pragma once

#include "animtbl.h"

class Mtl;

class HOSTAPI INode : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return BASENODE_CLASS_ID; }
    virtual const MCHAR* GetName() { return simNullName ? nullptr : simName.c_str(); }
    virtual void SetName(const MCHAR* name) { simName = name ? name : L""; simNullName = false; }
    virtual int NumberOfChildren() { return static_cast<int>(simChildren.size()); }
    virtual INode* GetChildNode(int i);
    virtual Mtl* GetMtl() { return simMtl; }

    std::wstring simName;
    bool simNullName = false;
    std::vector<INode*> simChildren;
    Mtl* simMtl = nullptr;
};
