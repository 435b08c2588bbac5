/*
 * Flattens the scene tree through CollectSceneNodes, then keeps the nodes whose world state is a
 * geometric object and that carry a material.
 */
#include "scene/package_geometry.h"

#include "scene/scene_nodes.h"

namespace zv {

std::vector<INode*> CollectPackageGeometryNodes(TimeValue t)
{
    std::vector<INode*> nodes;
    Interface* ip = GetCOREInterface();
    if (!ip)
        return nodes;
    CollectSceneNodes(ip->GetRootNode(), nodes);
    std::vector<INode*> geometry;
    for (INode* node : nodes) {
        Object* object = node->EvalWorldState(t, TRUE).obj;
        if (object && object->SuperClassID() == GEOMOBJECT_CLASS_ID && node->GetMtl())
            geometry.push_back(node);
    }
    return geometry;
}

}  // namespace zv
