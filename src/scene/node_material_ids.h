// Which material ids an object's faces use, for its package record.
#pragma once

#include <max.h>

#include <cstdint>
#include <vector>

namespace zv {

// The face material ids of the node's object as a triangle mesh at `t`, each
// plus 1, without repeats, ascending; empty for no node, no object or an
// object that does not convert.
std::vector<int32_t> CollectNodeMaterialIds(INode* node, TimeValue t);

}  // namespace zv
