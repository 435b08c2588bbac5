// Test-facing builders and records of triangle meshes.
#pragma once

#include "hostsim.h"

#include <mesh.h>

namespace hostsim {

// One face: its three vertex indices and its material id (counted from 0).
struct FaceSpec {
    int a, b, c;
    MtlID matId;
};
// Gives the mesh `numVerts` vertices at the origin and the faces in order.
HOSTAPI void SetMesh(Mesh& mesh, int numVerts, const std::vector<FaceSpec>& faces);

// The count of the last setNumVCFaces (0 before any).
HOSTAPI int VcFaceCount(const Mesh& mesh);
// How often InvalidateGeomCache was called on the mesh.
HOSTAPI int GeomCacheInvalidations(const Mesh& mesh);

}  // namespace hostsim
