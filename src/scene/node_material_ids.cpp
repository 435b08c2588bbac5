/*
 * Evaluates the node at `t`, converts its object to a triangle mesh and collects every face's
 * material id plus one. The result is then sorted and stripped of repeats. For example, faces with
 * ids 2, 0, 2 give 1, 3.
 */
#include "scene/node_material_ids.h"

#include <triobj.h>

#include <algorithm>

namespace zv {

std::vector<int32_t> CollectNodeMaterialIds(INode* node, TimeValue t)
{
    std::vector<int32_t> ids;
    if (!node)
        return ids;
    // TRUE asks for evaluation even when the node is hidden, so hidden objects still report their
    // ids.
    Object* object = node->EvalWorldState(t, TRUE).obj;
    if (!object || !object->CanConvertToType(triObjectClassID))
        return ids;
    TriObject* tri = static_cast<TriObject*>(object->ConvertToType(t, triObjectClassID));
    if (!tri)
        return ids;
    const Mesh& mesh = tri->GetMesh();
    ids.reserve(static_cast<size_t>(mesh.getNumFaces()));
    for (int f = 0; f < mesh.getNumFaces(); ++f)
        ids.push_back(static_cast<int32_t>(mesh.faces[f].getMatID()) + 1);
    // ConvertToType can hand back the object itself; only a separately made mesh is deleted, and
    // that happens after the ids are read from it.
    if (tri != object)
        tri->DeleteMe();
    // Sorting first keeps the pass O(n log n) for meshes of any size.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

}  // namespace zv
