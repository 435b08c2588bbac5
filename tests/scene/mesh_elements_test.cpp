/*
 * Checks two helpers on small meshes: ComputeMeshElements labels each face with the lowest face
 * index of its edge-connected group, and VcGreyLevel turns a position among a count of active
 * items into a grey.
 */
#include "scene/mesh_elements.h"
#include "scene/vc_grey_levels.h"

#include <hostsim/mesh.h>

#include <gtest/gtest.h>

#include <vector>

using namespace zv;

namespace {

using hostsim::FaceSpec;

struct ElementsCase {
    const char* what;
    // Vertex count given to the mesh; face corners may point past it.
    int verts;
    std::vector<FaceSpec> faces;
    std::vector<int32_t> labels;
};

TEST(MeshElements, FacesSharingAnEdgeFormOneElementLabelledByItsLowestFace)
{
    const ElementsCase cases[] = {
        {"no faces", 0, {}, {}},
        {"a quad of two triangles", 4, {{0, 1, 2, 0}, {0, 2, 3, 0}}, {0, 0}},
        {"touching at a vertex only", 5, {{0, 1, 2, 0}, {2, 3, 4, 0}}, {0, 1}},
        {"interleaved elements",
         9,
         {{0, 1, 2, 0}, {5, 6, 7, 0}, {1, 2, 3, 0}, {6, 7, 8, 0}, {2, 3, 4, 0}},
         {0, 1, 0, 1, 0}},
        {"joined through a later face", 6, {{0, 1, 2, 0}, {3, 4, 5, 0}, {1, 2, 3, 0}, {2, 3, 4, 0}}, {0, 0, 0, 0}},
        {"a vertex index past the mesh", 3, {{0, 1, 2, 0}, {1, 2, 9, 0}}, {0, 0}},
    };
    // In the later cases faces 0 and 1 share no edge, but face 2 joins face 0 and face 3 joins
    // faces 2 and 1, so all get 0; vertex 9 does not exist, yet edge 1-2 still joins both faces.
    for (const ElementsCase& c : cases) {
        Mesh mesh;
        hostsim::SetMesh(mesh, c.verts, c.faces);
        EXPECT_EQ(ComputeMeshElements(mesh), c.labels) << c.what;
    }
}

TEST(VcGreyLevels, ActivePositionsAreSpreadEvenlyInSrgb)
{
    const struct {
        int32_t position, count;
        float grey;
    } cases[] = {{0, 0, 0}, {0, 1, 0},       {3, 1, 0},      {0, 2, 0}, {1, 2, 1},          {1, 3, 0.7354f},
                 {2, 3, 1}, {1, 4, 0.6125f}, {2, 4, 0.836f}, {3, 4, 1}, {1, 1000, 0.01292f}};
    // Grey is the sRGB encoding of position / (count - 1): 1 of 3 is 0.5 linear, 0.7354 in sRGB; 1
    // of 1000 is 1/999, inside the linear segment, so 12.92/999 = 0.01292. A count below 2 gives 0
    // for any position.
    for (const auto& c : cases)
        EXPECT_NEAR(VcGreyLevel(c.position, c.count), c.grey, 1e-4) << c.position << " of " << c.count;
}

}  // namespace
