// The nodes that become the scene package's object records.
#pragma once

#include <max.h>

#include <vector>

namespace zv {

// The scene's nodes, in the order of CollectSceneNodes, whose evaluation at `t`
// (hidden nodes too) is a geometric object and that have a material.
std::vector<INode*> CollectPackageGeometryNodes(TimeValue t);

}  // namespace zv
