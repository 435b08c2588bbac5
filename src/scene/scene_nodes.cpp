#include "scene/scene_nodes.h"

namespace zv {

void CollectSceneNodes(INode* node, std::vector<INode*>& nodes)
{
    if (!node)
        return;
    // The count is asked again after each child: the host's answer is the truth.
    for (int i = 0; i < node->NumberOfChildren(); ++i)
        CollectSceneNodes(node->GetChildNode(i), nodes);
    Interface* ip = GetCOREInterface();
    if (!ip || node != ip->GetRootNode())
        nodes.push_back(node);
}

}  // namespace zv
