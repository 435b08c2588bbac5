// Test-facing control of the host's layer manager and of the nodes' layers.
#pragma once

#include "hostsim.h"

namespace hostsim {

struct LayerSpec {
    std::wstring name;
    ILayer* parent = nullptr;
    bool hidden = false;  // the layer's own state; a hidden parent shows only when parents are asked
    bool frozen = false;
    bool renderable = true;
    DWORD wireColor = 0;  // red in the lowest byte
};
// A layer appended to the manager's list.
HOSTAPI ILayer* MakeLayer(const LayerSpec& spec);
// A layer that the manager does not list (for parents and node references outside it).
HOSTAPI ILayer* MakeUnlistedLayer(const LayerSpec& spec);
// A null entry in the manager's list.
HOSTAPI void AddNullLayer();
// The manager exists unless a test takes it away; Reset brings it back.
HOSTAPI void SetLayerManagerAvailable(bool available);
// The node's layer reference (NODE_LAYER_REF); any reference target, or null.
HOSTAPI void SetNodeLayer(INode* node, ReferenceTarget* layer);

}  // namespace hostsim
