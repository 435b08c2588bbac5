/*
 * Writes grey vertex colours into a node's triangle mesh, either per face from its material id or
 * per connected element from a seeded sequence. Both bakes evaluate the node, convert its object
 * to a triangle mesh, resize the colour channel and fill it. Both then end in Finish, which makes
 * the converted mesh the node's object when the conversion created a new one.
 */
#include "scene/mesh_vc_bake.h"

#include "hostparams/material_id_count.h"
#include "hostparams/param_int_read.h"
#include "scene/mesh_elements.h"
#include "scene/vc_grey_levels.h"

#include <triobj.h>

#include <algorithm>
#include <cstdlib>

namespace zv {

namespace {

// The evaluated object when it can become a triangle mesh, else null.
Object* ConvertibleObject(INode* node, TimeValue t)
{
    if (!node)
        return nullptr;
    Object* object = node->EvalWorldState(t).obj;
    return object && object->CanConvertToType(triObjectClassID) ? object : nullptr;
}

// The colours are written; the host rebuilds its caches, and a new mesh
// object replaces what the node referenced, modifiers included.
void Finish(INode* node, Object* evaluated, TriObject* tri)
{
    tri->GetMesh().InvalidateGeomCache();
    if (tri != evaluated)
        node->SetObjectRef(tri);
}

void SetGrey(Mesh& mesh, DWORD vertex, float grey)
{
    // A vertex index past the resized colour count writes nothing.
    if (vertex < static_cast<DWORD>(mesh.numCVerts))
        mesh.vertCol[vertex] = Point3(grey, grey, grey);
}

}  // namespace

int32_t CountActiveItems(int32_t itemCount, const std::vector<bool>& activeFlags)
{
    if (itemCount <= 0)
        return 0;
    const size_t listed = std::min(static_cast<size_t>(itemCount), activeFlags.size());
    // Only flags within itemCount are read, and only false ones are subtracted. For example,
    // itemCount 5 with flags {true,false} gives 5 - 1 = 4.
    return itemCount - static_cast<int32_t>(std::count(activeFlags.begin(), activeFlags.begin() + listed, false));
}

bool BakeFaceMaterialIdVC(INode* node, Texmap* /*map*/, int32_t itemCount, const std::vector<bool>& activeFlags,
                          TimeValue t)
{
    Object* object = ConvertibleObject(node, t);
    if (!object)
        return false;
    const int32_t activeCount = CountActiveItems(itemCount, activeFlags);
    if (activeCount == 0)
        return false;
    const int32_t slotCount = std::min(itemCount, kMaterialIdCount);
    std::vector<int32_t> slot(slotCount, -1);
    // Active items get consecutive positions. For example, flags {true,false,true} give slots 0,
    // -1 and 1, so the grey levels are spread over the active items only.
    for (int32_t i = 0, next = 0; i < slotCount; ++i)
        if (static_cast<size_t>(i) >= activeFlags.size() || activeFlags[i])
            slot[i] = next++;
    TriObject* tri = static_cast<TriObject*>(object->ConvertToType(t, triObjectClassID));
    if (!tri)
        return false;
    Mesh& mesh = tri->GetMesh();
    const int faceCount = mesh.getNumFaces();
    // Each face gets its own three colour vertices, 3f to 3f+2, so neighbouring faces with
    // different ids keep separate colours.
    mesh.setNumVertCol(3 * faceCount);
    mesh.setNumVCFaces(faceCount);
    for (int f = 0; f < faceCount; ++f) {
        const MtlID id = mesh.faces[f].getMatID();
        const int32_t position = id < slotCount ? slot[id] : -1;
        // An id that is unmapped or inactive gives -1, which is clamped to position 0, the first
        // active item's grey.
        const float grey = VcGreyLevel(std::max(position, 0), activeCount);
        for (int k = 0; k < 3; ++k)
            SetGrey(mesh, static_cast<DWORD>(3 * f + k), grey);
        mesh.vcFace[f].setTVerts(3 * f, 3 * f + 1, 3 * f + 2);
    }
    Finish(node, object, tri);
    return true;
}

bool BakeMeshElementVC(INode* node, Texmap* map, int32_t activeCount, TimeValue t)
{
    Object* object = ConvertibleObject(node, t);
    if (!object || activeCount <= 0)
        return false;
    const int64_t seed = ReadIntOrFloatParam(map, L"seed", 0);
    TriObject* tri = static_cast<TriObject*>(object->ConvertToType(t, triObjectClassID));
    if (!tri)
        return false;
    Mesh& mesh = tri->GetMesh();
    const std::vector<int32_t> labels = ComputeMeshElements(mesh);
    const int32_t elementCount = labels.empty() ? 0 : *std::max_element(labels.begin(), labels.end()) + 1;

    const int faceCount = mesh.getNumFaces();
    // Here colour vertices match geometry vertices one to one, so the colour faces copy the
    // geometry indices and the faces of an element share colours.
    mesh.setNumVertCol(mesh.getNumVerts());
    mesh.setNumVCFaces(faceCount);
    for (int f = 0; f < faceCount; ++f)
        mesh.vcFace[f].setTVerts(mesh.faces[f].v[0], mesh.faces[f].v[1], mesh.faces[f].v[2]);
    for (int v = 0; v < mesh.numCVerts; ++v)
        mesh.vertCol[v] = Point3(0, 0, 0);

    std::vector<float> greys(elementCount);
    // Element e uses seed*31 + 1 + e, made non-negative and taken modulo activeCount. For example,
    // seed 0 with activeCount 3 gives positions 1, 2, 0 and 1 for elements 0 to 3.
    int64_t s = seed * 31 + 1;
    for (int32_t e = 0; e < elementCount; ++e, ++s)
        greys[e] = VcGreyLevel(static_cast<int32_t>(std::llabs(s) % activeCount), activeCount);
    // A vertex shared by two elements keeps the grey of the higher label.
    std::vector<int32_t> owner(mesh.numCVerts, -1);
    for (int f = 0; f < faceCount; ++f)
        for (DWORD v : mesh.faces[f].v)
            if (v < owner.size() && labels[f] >= owner[v]) {
                owner[v] = labels[f];
                SetGrey(mesh, v, greys[labels[f]]);
            }
    Finish(node, object, tri);
    return true;
}

}  // namespace zv
