/*
 * Labels the faces of a triangle mesh by connected element, using a breadth-first walk across
 * faces that share an edge. A vertex-to-faces index limits each step to the faces that touch one
 * of the current face's vertices.
 */
#include "scene/mesh_elements.h"

#include <algorithm>
#include <deque>

namespace zv {

namespace {

// Counts the distinct vertices of a that also appear in b. A repeated index within a counts once,
// so a degenerate face cannot seem to share an edge through a single vertex. Two shared vertices
// make an edge.
bool SharesAnEdge(const Face& a, const Face& b)
{
    int shared = 0;
    for (int i = 0; i < 3; ++i) {
        bool repeat = false;
        for (int j = 0; j < i; ++j)
            repeat = repeat || a.v[j] == a.v[i];
        if (!repeat && (b.v[0] == a.v[i] || b.v[1] == a.v[i] || b.v[2] == a.v[i]))
            ++shared;
    }
    return shared >= 2;
}

}  // namespace

std::vector<int32_t> ComputeMeshElements(const Mesh& mesh)
{
    const int faceCount = std::max(mesh.numFaces, 0);
    std::vector<int32_t> labels(faceCount, -1);
    if (faceCount == 0 || !mesh.faces)
        return labels;
    // A face that names a vertex past the mesh's count is joined through its
    // other vertices only, so corrupt indices cannot reach outside the lists.
    std::vector<std::vector<int32_t>> facesOfVertex(std::max(mesh.numVerts, 0));
    for (int f = 0; f < faceCount; ++f)
        for (DWORD v : mesh.faces[f].v)
            if (v < facesOfVertex.size())
                facesOfVertex[v].push_back(f);

    int32_t next = 0;
    std::deque<int32_t> queue;
    for (int start = 0; start < faceCount; ++start) {
        // A face already reached from an earlier start keeps its label; each new start opens the
        // next element.
        if (labels[start] >= 0)
            continue;
        labels[start] = next;
        queue.push_back(start);
        while (!queue.empty()) {
            const Face& face = mesh.faces[queue.front()];
            queue.pop_front();
            for (DWORD v : face.v) {
                if (v >= facesOfVertex.size())
                    continue;
                for (int32_t other : facesOfVertex[v])
                    if (labels[other] < 0 && SharesAnEdge(face, mesh.faces[other])) {
                        labels[other] = next;
                        queue.push_back(other);
                    }
            }
        }
        ++next;
    }
    return labels;
}

}  // namespace zv
