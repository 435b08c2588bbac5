// A light's placement in its record.
#pragma once

#include <max.h>

#include <string>

namespace zv {

// "transform":{position, quat, scale, basis} of the node's object transform at
// `t`, and with `withTarget` also "target_transform":{position} when the node
// has a target. Positions are multiplied by `metresPerUnit`; scale and basis
// rows are written as the host holds them.
std::wstring BuildTransformJson(INode* node, TimeValue t, float metresPerUnit, bool withTarget);

}  // namespace zv
