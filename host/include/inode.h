// Stand-in for the host's scene nodes.
#pragma once

#include "animtbl.h"

class Mtl;

class HOSTAPI INode : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return BASENODE_CLASS_ID; }
    virtual const MCHAR* GetName();
    virtual void SetName(const MCHAR* name);
    virtual int NumberOfChildren();
    virtual INode* GetChildNode(int i);
    virtual Mtl* GetMtl();
};
