// The walk over the scene's nodes that every scene writer shares.
#pragma once

#include <max.h>

#include <vector>

namespace zv {

// Appends every node below `node`, each after all of its children, and then
// `node` itself unless it is the host's root node. From the root: the whole
// scene without the root.
void CollectSceneNodes(INode* node, std::vector<INode*>& nodes);

}  // namespace zv
