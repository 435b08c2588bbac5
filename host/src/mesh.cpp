/*
 * Manages Mesh's vertex, face and vertex-color arrays with new[] and delete[]. Extra per-mesh
 * facts, the color-face count and the number of geometry cache invalidations, live in the world's
 * record map keyed by the mesh's address; the constructor adds that record and the destructor
 * removes it.
 */
#include "world.h"

#include "hostsim/mesh.h"

#include <algorithm>
#include <map>

namespace {

std::map<const Mesh*, hostsim::MeshRecord>& Records() { return hostsim::TheWorld().meshRecords; }

// The new array is value-initialized. With keep, the first min(old, new) items are copied, so
// shrinking from 5 to 3 keeps items 0 to 2; without keep, the old contents are lost. A count of 0
// leaves a null array.
template <class T> void Resize(T*& items, int oldCount, int newCount, BOOL keep)
{
    T* fresh = newCount > 0 ? new T[newCount]() : nullptr;
    if (keep && items && fresh)
        std::copy(items, items + std::min(oldCount, newCount), fresh);
    delete[] items;
    items = fresh;
}

}  // namespace

Mesh::Mesh() { Records()[this]; }

Mesh::~Mesh()
{
    delete[] verts;
    delete[] faces;
    delete[] vertCol;
    delete[] vcFace;
    Records().erase(this);
}

BOOL Mesh::setNumVerts(int ct, BOOL keep, BOOL)
{
    // A negative count is treated as 0.
    Resize(verts, numVerts, std::max(ct, 0), keep);
    numVerts = std::max(ct, 0);
    return TRUE;
}

BOOL Mesh::setNumFaces(int ct, BOOL keep, BOOL)
{
    Resize(faces, numFaces, std::max(ct, 0), keep);
    numFaces = std::max(ct, 0);
    return TRUE;
}

BOOL Mesh::setNumVertCol(int ct, BOOL keep)
{
    Resize(vertCol, numCVerts, std::max(ct, 0), keep);
    numCVerts = std::max(ct, 0);
    return TRUE;
}

BOOL Mesh::setNumVCFaces(int ct, BOOL keep, int oldCt)
{
    hostsim::MeshRecord& record = Records()[this];
    // Mesh keeps no color-face count of its own here, so the old length comes from the caller's
    // oldCt. Without keep it is taken as 0, so nothing is copied.
    Resize(vcFace, keep ? oldCt : 0, std::max(ct, 0), keep);
    record.vcFaces = std::max(ct, 0);
    return TRUE;
}

void Mesh::InvalidateGeomCache() { ++Records()[this].invalidations; }

namespace hostsim {

void SetMesh(Mesh& mesh, int numVerts, const std::vector<FaceSpec>& faces)
{
    mesh.setNumVerts(numVerts);
    mesh.setNumFaces(static_cast<int>(faces.size()));
    for (size_t f = 0; f < faces.size(); ++f) {
        mesh.faces[f].setVerts(faces[f].a, faces[f].b, faces[f].c);
        mesh.faces[f].setMatID(faces[f].matId);
    }
}

int VcFaceCount(const Mesh& mesh) { return Records()[&mesh].vcFaces; }
int GeomCacheInvalidations(const Mesh& mesh) { return Records()[&mesh].invalidations; }

}  // namespace hostsim
