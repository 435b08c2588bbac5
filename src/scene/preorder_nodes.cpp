#include "scene/preorder_nodes.h"

namespace zv {

void CollectNodesPreOrder(INode* node, std::vector<INode*>& nodes)
{
    if (!node)
        return;
    // The child count is asked again after each child, as the host may change it.
    for (int i = 0; i < node->NumberOfChildren(); ++i) {
        INode* child = node->GetChildNode(i);
        if (!child)
            continue;
        nodes.push_back(child);
        CollectNodesPreOrder(child, nodes);
    }
}

}  // namespace zv
