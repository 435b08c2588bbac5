// Which layer a node is on, and the scene's layers as the package's "layers" array.
#pragma once

#include <max.h>

#include <cstdint>
#include <string>

namespace zv {

// The node's layer when it is one of the layer manager's layers, else null.
ILayer* GetNodeLayer(INode* node);
// The layer's position in the manager's list; -1 when there is none.
int32_t GetNodeLayerIndex(INode* node);
// The layer's name; empty when there is none.
std::wstring GetNodeLayerName(INode* node);
// "[]" without layers; else one object per listed layer, one per line.
std::wstring CollectLayersJson();

}  // namespace zv
