// Stand-in for the host's scene nodes.
#pragma once

#include "matrix3.h"
#include "object.h"

class Mtl;
class Object;

class HOSTAPI INode : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return BASENODE_CLASS_ID; }
    virtual const MCHAR* GetName();
    virtual void SetName(const MCHAR* name);
    virtual int NumberOfChildren();
    virtual INode* GetChildNode(int i);
    virtual Mtl* GetMtl();
    // World transform including the object offset, and the pivot's own transform.
    virtual Matrix3 GetObjectTM(TimeValue time, Interval* valid = nullptr);
    virtual Matrix3 GetNodeTM(TimeValue t, Interval* valid = nullptr);
    virtual const ObjectState& EvalWorldState(TimeValue time, BOOL evalHidden = TRUE);
    virtual Object* GetObjectRef();
    virtual INode* GetTarget();
    virtual BOOL IsTarget();
    virtual int IsHidden(DWORD hflags = 0, BOOL forRenderer = FALSE);
    // The top of the node's pipeline; instances share one.
    virtual void SetObjectRef(Object* object);
};
