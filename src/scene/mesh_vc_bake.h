// Writes a multi-map's per-face or per-element choice into a node's vertex
// colours (map channel 0) as grey levels.
#pragma once

#include <max.h>

#include <cstdint>
#include <vector>

namespace zv {

// The number of active items among `itemCount`; an item without a flag
// counts as active.
int32_t CountActiveItems(int32_t itemCount, const std::vector<bool>& activeFlags);

// Each face gets the grey of the active item its material id names (ids
// counted from 0); an id past `itemCount` or naming an inactive item gets the
// first active item's grey. An item without a flag counts as active. False
// when the node gives no triangle mesh or no item is active.
bool BakeFaceMaterialIdVC(INode* node, Texmap* map, int32_t itemCount, const std::vector<bool>& activeFlags,
                          TimeValue t);

// Each mesh element gets the grey of an active position drawn from the map's
// "seed", one after another. False when the node gives no triangle mesh or
// `activeCount` is not positive.
bool BakeMeshElementVC(INode* node, Texmap* map, int32_t activeCount, TimeValue t);

}  // namespace zv
