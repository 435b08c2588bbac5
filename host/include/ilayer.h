// Stand-in for the host's scene layers.
#pragma once

#include "animtbl.h"

// A node's reference that holds its layer.
#define NODE_LAYER_REF 6

const SClass_ID LAYER_CLASS_ID = 0x1090;  // no number is relied on; any distinct id serves

class HOSTAPI ILayer : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return LAYER_CLASS_ID; }
    virtual MSTR GetName() const = 0;
    // Red in the lowest byte, then green, then blue.
    virtual DWORD GetWireColor() const = 0;
    virtual bool IsHidden(bool includeParent = true) const = 0;
    virtual bool IsFrozen(bool includeParent = true) const = 0;
    virtual bool Renderable() const = 0;
    virtual ILayer* GetParentLayer() const = 0;
};
