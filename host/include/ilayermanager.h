// Stand-in for the host's layer manager, reached through the extended core interface.
#pragma once

#include "ilayer.h"

class HOSTAPI ILayerManager : public ReferenceTarget {
public:
    virtual int GetLayerCount() = 0;
    // Null for an index outside the list.
    virtual ILayer* GetLayer(int i) const = 0;
};
