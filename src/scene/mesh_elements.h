// The connected pieces (elements) of a triangle mesh.
#pragma once

#include <mesh.h>

#include <cstdint>
#include <vector>

namespace zv {

// One label per face: faces that share an edge (two vertex indices) carry the
// same label; faces that touch only at a vertex are different elements.
// Labels count from 0 in the order of each element's lowest face index.
std::vector<int32_t> ComputeMeshElements(const Mesh& mesh);

}  // namespace zv
