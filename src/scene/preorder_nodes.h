// The walk that lists a node's descendants parents first, as the animation
// file lists its nodes.
#pragma once

#include <max.h>

#include <vector>

namespace zv {

// Appends every node below `node`, each before its children, children in child
// order; `node` itself is not appended.
void CollectNodesPreOrder(INode* node, std::vector<INode*>& nodes);

}  // namespace zv
