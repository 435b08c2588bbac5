// Stand-in for the host's derived object: a node's modifier stack over the object it modifies.
#pragma once

#include "object.h"

class HOSTAPI IDerivedObject : public Object {
public:
    SClass_ID SuperClassID() override { return GEN_DERIVOB_CLASS_ID; }
    // Index 0 is the modifier at the top of the stack.
    virtual int NumModifiers() = 0;
    virtual Modifier* GetModifier(int index) = 0;
    // The object below this stack: a base object, another derived object, or none.
    virtual Object* GetObjRef() = 0;
};
