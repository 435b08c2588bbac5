/*
 * Checks BakeMultiTextureVC and FindMultiTexmap on simulated scenes: geometry nodes get materials
 * holding a CoronaMultiMap or a MultiTexture, and the bake writes grey vertex colours into the
 * converted mesh. Tests compare colours, colour faces, the object the node then references, and
 * the host log lines. A CoronaMultiMap with randomizeMaterialId bakes each face's material id as
 * the grey of its active item; a MultiTexture bakes one grey per mesh element chosen through its
 * seed. The bake returns how many nodes it baked, and with three active items the greys are 0,
 * kThird and 1.
 */
#include "scene/multitexture_vc_bake.h"

#include <hostsim/host_log.h>
#include <hostsim/pipelines.h>
#include <hostsim/hostsim.h>
#include <hostsim/scene.h>
#include <hostsim/trimesh.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace zv;

namespace {

using hostsim::Block;
using hostsim::FaceSpec;
using hostsim::I;

// The sRGB encoding of 0.5, the grey of position 1 of 3.
const float kThird = 0.7354f;  // the middle one of three active items

// A CoronaMultiMap with the given items, "texmapsOn" entries and switches.
Texmap* CoronaMultiMap(int items, std::vector<hostsim::Entry> texmapsOn, bool element, bool faceId)
{
    Texmap* map = hostsim::MakeClass<Texmap>(L"CoronaMultiMap");
    Block(map)
        .Int(L"items", items)
        .Add(L"texmapsOn", TYPE_BOOL_TAB, std::move(texmapsOn))
        .Bool(L"randomizeMeshElement", element)
        .Bool(L"randomizeMaterialId", faceId);
    return map;
}

// A MultiTexture with one sub-map per "submap_on" flag given, or `subMaps` of them.
Texmap* MultiTexture(int subMaps, std::vector<hostsim::Entry> submapOn, int seed)
{
    Texmap* map = hostsim::MakeClass<Texmap>(L"MultiTexture");
    // The sub-map slots stay empty; only their number and the flags matter to these tests.
    hostsim::SetSubTexmaps(map, std::vector<Texmap*>(subMaps, nullptr));
    Block(map).Add(L"submap_on", TYPE_BOOL_TAB, std::move(submapOn)).Int(L"seed", seed);
    return map;
}

// The map sits in the material's own map slots, which FindMultiTexmap searches before
// sub-materials.
Mtl* MaterialWith(Texmap* map)
{
    Mtl* mtl = hostsim::MakeClass<Mtl>(L"Standard");
    hostsim::SetSubTexmaps(mtl, {map});
    return mtl;
}

INode* MeshNode(const wchar_t* name, Object* object, Mtl* mtl, INode* parent = nullptr)
{
    INode* node = hostsim::MakeNode(name, parent);
    hostsim::SetObjectRef(node, object);
    hostsim::SetMtl(node, mtl);
    return node;
}

// One separate triangle per material id.
TriObject* TrianglesWithIds(const std::vector<MtlID>& ids)
{
    std::vector<FaceSpec> faces;
    // Triangle f uses vertices 3f to 3f+2, so no two faces share a vertex and each face is its own
    // element.
    for (size_t f = 0; f < ids.size(); ++f)
        faces.push_back({int(3 * f), int(3 * f + 1), int(3 * f + 2), ids[f]});
    return hostsim::MakeTriObject(int(3 * ids.size()), faces);
}

// The grey of each face's first colour vertex.
std::vector<float> FaceGreys(Mesh& mesh)
{
    std::vector<float> greys;
    // Stops at once when the mesh has no colour faces, giving an empty list.
    for (int f = 0; f < mesh.getNumFaces() && mesh.vcFace; ++f)
        greys.push_back(mesh.vertCol[mesh.vcFace[f].t[0]].x);
    return greys;
}

struct LogLine {
    DWORD type;
    std::wstring text;
};

class MultiTextureBake : public ::testing::Test {
protected:
    void SetUp() override { hostsim::Reset(); }
    // Compares every host log line in order: its type and text, the Zentrova title, and that none
    // was shown as a dialogue.
    static void ExpectLog(const std::vector<LogLine>& lines, const char* what)
    {
        const auto& entries = hostsim::LogEntries();
        ASSERT_EQ(entries.size(), lines.size()) << what;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(entries[i].type, lines[i].type) << what << " line " << i;
            EXPECT_FALSE(entries[i].dialogue) << what << " line " << i;
            EXPECT_EQ(entries[i].title, L"Zentrova") << what << " line " << i;
            EXPECT_EQ(entries[i].text, lines[i].text) << what << " line " << i;
        }
    }
};

struct FaceIdCase {
    const char* what;
    int items;
    std::vector<hostsim::Entry> texmapsOn;
    bool element;
    std::vector<MtlID> ids;
    std::vector<float> greys;
    std::vector<LogLine> log;
};

TEST_F(MultiTextureBake, CoronaMultiMapBakesFaceIdsAsGreysOfTheActiveItems)
{
    const std::wstring head = L"[Zentrova VC] Box (CoronaMultiMap): ";
    // In the first case items 0 and 2 are active at positions 0 and 1; id 1 names the off item and
    // also gets 0. In the short table item 0 is off and items 1 to 3 take positions 0 to 2.
    const FaceIdCase cases[] = {
        {"one of three items off; an id out of range takes the first active grey",
         3,
         {I(1), I(0), I(1)},
         false,
         {0, 1, 2, 7},
         {0, 0, 1, 0},
         {{SYSLOG_INFO, head + L"items=3 activeCount=2 randomizeMeshElement=false randomizeMaterialId=true"},
          {SYSLOG_INFO, head + L"Face Material Id bake OK (itemCount=3)"}}},
        {"both switches on: face ids win, with a warning",
         3,
         {I(1), I(1), I(1)},
         true,
         {0, 1, 2},
         {0, kThird, 1},
         {{SYSLOG_INFO, head + L"items=3 activeCount=3 randomizeMeshElement=true randomizeMaterialId=true"},
          {SYSLOG_WARN, head + L"both randomizeMeshElement AND randomizeMaterialId are on \u2014 baking Face "
                               L"Material Id only (exact selection takes priority; Mesh Element in this "
                               L"combination is not baked, map channel 0 conflict)"},
          {SYSLOG_INFO, head + L"Face Material Id bake OK (itemCount=3)"}}},
        {"a table shorter than the items: the missing entries are active",
         4,
         {I(0), I(1)},
         false,
         {0, 1, 2, 3},
         {0, 0, kThird, 1},
         {{SYSLOG_INFO, head + L"items=4 activeCount=3 randomizeMeshElement=false randomizeMaterialId=true"},
          {SYSLOG_INFO, head + L"Face Material Id bake OK (itemCount=4)"}}},
        {"a huge item count: the items past the table are active, ids stop at 16 bits",
         2147483647,
         {I(0)},
         false,
         {0, 1, 65535},
         {0, 0, 3.9428e-4f},  // position 65534 of 2147483646: 12.92 * 65534 / 2147483645
         {{SYSLOG_INFO,
           head + L"items=2147483647 activeCount=2147483646 randomizeMeshElement=false randomizeMaterialId=true"},
          {SYSLOG_INFO, head + L"Face Material Id bake OK (itemCount=2147483647)"}}},
        {"one active item gives every face grey 0",
         2,
         {I(0), I(1)},
         false,
         {0, 1},
         {0, 0},
         {{SYSLOG_INFO, head + L"items=2 activeCount=1 randomizeMeshElement=false randomizeMaterialId=true"},
          {SYSLOG_INFO, head + L"Face Material Id bake OK (itemCount=2)"}}},
    };
    for (const FaceIdCase& c : cases) {
        hostsim::Reset();
        TriObject* tri = TrianglesWithIds(c.ids);
        INode* node = MeshNode(L"Box", tri, MaterialWith(CoronaMultiMap(c.items, c.texmapsOn, c.element, true)));
        EXPECT_EQ(BakeMultiTextureVC(), 1) << c.what;
        Mesh& mesh = tri->GetMesh();
        const int faces = int(c.ids.size());
        EXPECT_EQ(mesh.getNumVertCol(), 3 * faces) << c.what;
        ASSERT_EQ(hostsim::VcFaceCount(mesh), faces) << c.what;
        // Each face gets its own three colour vertices, numbered 3f to 3f+2, so faces with
        // different ids never share a colour.
        for (int f = 0; f < faces; ++f) {
            const TVFace& vc = mesh.vcFace[f];
            EXPECT_EQ(vc.t[0] + 1, vc.t[1]) << c.what;
            EXPECT_EQ(vc.t[0] + 2, vc.t[2]) << c.what;
            EXPECT_EQ(vc.t[0], DWORD(3 * f)) << c.what;
            for (int k = 0; k < 3; ++k) {
                const VertColor& colour = mesh.vertCol[3 * f + k];
                EXPECT_NEAR(colour.x, c.greys[f], 1e-4) << c.what << " face " << f;
                EXPECT_EQ(colour.x, colour.y) << c.what;
                EXPECT_EQ(colour.x, colour.z) << c.what;
            }
        }
        EXPECT_EQ(hostsim::GeomCacheInvalidations(mesh), 1) << c.what;
        EXPECT_EQ(node->GetObjectRef(), tri) << c.what;
        ExpectLog(c.log, c.what);
    }
}

struct ElementCase {
    const char* what;
    int seed;
    std::vector<float> greys;  // one per element
};

TEST_F(MultiTextureBake, MultiTextureBakesElementsFromTheSeed)
{
    // Five separate triangles, so five elements.
    const ElementCase cases[] = {
        {"seed 0", 0, {kThird, 1, 0, kThird, 1}},
        {"seed -1", -1, {0, 1, kThird, 0, 1}},
    };
    // With three active items the greys show seed 0 putting the five elements at positions 1, 2,
    // 0, 1, 2 and seed -1 at 0, 2, 1, 0, 2.
    for (const ElementCase& c : cases) {
        hostsim::Reset();
        TriObject* tri = TrianglesWithIds({0, 0, 0, 0, 0});
        MeshNode(L"Box", tri, MaterialWith(MultiTexture(3, {I(1), I(1), I(1)}, c.seed)));
        EXPECT_EQ(BakeMultiTextureVC(), 1) << c.what;
        Mesh& mesh = tri->GetMesh();
        // An element bake writes one colour per geometry vertex.
        EXPECT_EQ(mesh.getNumVertCol(), mesh.getNumVerts()) << c.what;
        const std::vector<float> greys = FaceGreys(mesh);
        ASSERT_EQ(greys.size(), c.greys.size()) << c.what;
        for (size_t e = 0; e < greys.size(); ++e)
            EXPECT_NEAR(greys[e], c.greys[e], 1e-4) << c.what << " element " << e;
        ExpectLog({{SYSLOG_INFO, L"[Zentrova VC] Box (MultiTexture): bake OK (activeCount=3)"}}, c.what);
    }
}

TEST_F(MultiTextureBake, ColourFacesFollowTheGeometryAndASharedVertexTakesTheHigherElement)
{
    // Faces 0 and 2 share an edge (element 0); face 1 touches them only at vertex 2 (element 1).
    TriObject* tri = hostsim::MakeTriObject(6, {{0, 1, 2, 0}, {2, 3, 4, 0}, {1, 2, 5, 0}});
    MeshNode(L"Box", tri, MaterialWith(MultiTexture(3, {I(1), I(1), I(1)}, 0)));
    EXPECT_EQ(BakeMultiTextureVC(), 1);
    Mesh& mesh = tri->GetMesh();
    // Colour faces reuse the geometry's vertex indices, so a vertex shared by two elements holds a
    // single colour.
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(mesh.vcFace[f].t[k], mesh.faces[f].v[k]) << "face " << f;
    const float expected[] = {kThird, kThird, 1, 1, 1, kThird};  // element 0 at position 1, element 1 at 2
    ASSERT_EQ(mesh.getNumVertCol(), 6);
    // Vertex 2 lies in faces 0 and 1 and holds 1, the grey of element 1.
    for (int v = 0; v < 6; ++v)
        EXPECT_NEAR(mesh.vertCol[v].x, expected[v], 1e-4) << "vertex " << v;
}

struct SkipCase {
    const char* what;
    std::function<Texmap*()> map;
    LogLine line;
};

TEST_F(MultiTextureBake, MapsThatAskForNothingLeaveTheMeshAlone)
{
    // A MultiTexture with an empty flag table counts no active sub-maps, whereas a CoronaMultiMap
    // counts missing entries as active.
    const SkipCase cases[] = {
        {"MultiTexture with every sub-map off",
         [] {
             return MultiTexture(3, {I(0), I(0), I(0)}, 0);
         },
         {SYSLOG_WARN, L"[Zentrova VC] Box (MultiTexture): SKIPPED \u2014 activeCount is 0"}},
        {"MultiTexture whose flag table is empty",
         [] { return MultiTexture(2, {}, 0); },
         {SYSLOG_WARN, L"[Zentrova VC] Box (MultiTexture): SKIPPED \u2014 activeCount is 0"}},
        {"CoronaMultiMap with neither switch",
         [] {
             // Neither switch is logged as info, unlike the warnings given when no item is active.
             return CoronaMultiMap(2, {I(1), I(1)}, false, false);
         },
         {SYSLOG_INFO, L"[Zentrova VC] Box (CoronaMultiMap): SKIPPED baking \u2014 Mesh Element not requested "
                       L"(Instance-only, driven in Blender)"}},
        {"CoronaMultiMap without items",
         [] { return CoronaMultiMap(0, {}, true, false); },
         {SYSLOG_WARN, L"[Zentrova VC] Box (CoronaMultiMap): SKIPPED \u2014 activeCount is 0"}},
    };
    for (const SkipCase& c : cases) {
        hostsim::Reset();
        TriObject* tri = TrianglesWithIds({0, 1});
        MeshNode(L"Box", tri, MaterialWith(c.map()));
        // A skipped map returns 0, leaves the mesh without colours and its cache untouched; only
        // the last log line is checked.
        EXPECT_EQ(BakeMultiTextureVC(), 0) << c.what;
        EXPECT_EQ(tri->GetMesh().getNumVertCol(), 0) << c.what;
        EXPECT_EQ(hostsim::GeomCacheInvalidations(tri->GetMesh()), 0) << c.what;
        const auto& log = hostsim::LogEntries();
        ASSERT_FALSE(log.empty()) << c.what;
        EXPECT_EQ(log.back().type, c.line.type) << c.what;
        EXPECT_EQ(log.back().text, c.line.text) << c.what;
    }
}

struct ObjectCase {
    const char* what;
    bool convertible;
    bool givesMesh;       // the conversion gives a new mesh, else nothing
    bool underModifiers;  // the node references a modifier stack over the object
    int baked;
};

TEST_F(MultiTextureBake, TheConversionDecidesWhatIsBakedAndWhatTheNodeReferences)
{
    const ObjectCase cases[] = {
        {"converts to a new mesh, which replaces the node's object", true, true, false, 1},
        {"a new mesh replaces the modifier stack too", true, true, true, 1},
        {"cannot be converted", false, false, false, 0},
        {"conversion gives nothing", true, false, false, 0},
    };
    for (const ObjectCase& c : cases) {
        for (const bool corona : {false, true}) {
            const std::string what = std::string(c.what) + (corona ? " (CoronaMultiMap)" : " (MultiTexture)");
            hostsim::Reset();
            TriObject* converted = TrianglesWithIds({0, 1});
            Object* box = hostsim::MakeObject(L"Box", GEOMOBJECT_CLASS_ID);
            // A box not made convertible yields no mesh; givesMesh false makes its conversion
            // return null.
            if (c.convertible)
                hostsim::ConvertsToTriMesh(box, c.givesMesh ? converted : nullptr);
            Object* referenced =
                c.underModifiers ? hostsim::MakeDerivedObject(box, {hostsim::MakeClass<Modifier>(L"Bend")}) : box;
            Texmap* map = corona ? CoronaMultiMap(2, {I(1), I(1)}, false, true) : MultiTexture(2, {I(1), I(1)}, 0);
            INode* node = MeshNode(L"Box", referenced, MaterialWith(map));
            // The node's evaluated object is the box, even when the node references a modifier
            // stack over it.
            hostsim::SetWorldState(node, box);

            EXPECT_EQ(BakeMultiTextureVC(), c.baked) << what;
            // A baked node references the converted mesh in place of the box or its stack; an
            // unbaked one keeps what it had.
            EXPECT_EQ(node->GetObjectRef(), c.baked ? static_cast<Object*>(converted) : referenced) << what;
            EXPECT_EQ(converted->GetMesh().getNumVertCol() > 0, c.baked == 1) << what;
            const std::wstring last = hostsim::LogEntries().back().text;
            // A failure ends with a FAILED line logged as a warning, a success with an OK line
            // logged as info.
            EXPECT_EQ(last.find(c.baked ? L" OK (" : L" FAILED (") != std::wstring::npos, true) << what;
            EXPECT_EQ(hostsim::LogEntries().back().type, DWORD(c.baked ? SYSLOG_INFO : SYSLOG_WARN)) << what;
        }
    }
}

TEST_F(MultiTextureBake, OnlyGeometryWithAMaterialHoldingTheMapIsVisited)
{
    Texmap* map = MultiTexture(2, {I(1), I(1)}, 0);
    Mtl* shared = MaterialWith(map);
    TriObject* first = TrianglesWithIds({0});
    TriObject* second = TrianglesWithIds({0});
    TriObject* bare = TrianglesWithIds({0});
    // Second is a child of First: the walk visits children before their parent.
    MeshNode(L"Second", second, shared, MeshNode(L"First", first, shared));
    MeshNode(L"NoMaterial", bare, nullptr);
    // Light nodes are passed over even with the map's material.
    MeshNode(L"Light", hostsim::MakeObject(L"Omni", LIGHT_CLASS_ID), shared);
    INode* nothing = MeshNode(L"Nothing", TrianglesWithIds({0}), shared);
    // With no world-state object there is nothing to convert, so only First and Second reach
    // conversion.
    hostsim::SetWorldState(nothing, static_cast<Object*>(nullptr));
    // A Bitmap is neither of the two map classes.
    MeshNode(L"Plain", TrianglesWithIds({0}), MaterialWith(hostsim::MakeClass<Texmap>(L"Bitmap")));

    hostsim::Core().time = 320;  // not held at 0: the bake reads the scene as the user left it

    // First and Second share one material, yet each mesh gets its own colours.
    EXPECT_EQ(BakeMultiTextureVC(), 2);
    for (const hostsim::EvalCall& call : hostsim::EvalCalls())
        EXPECT_EQ(call.t, 320) << "evaluation time";
    ASSERT_EQ(hostsim::ConversionCalls().size(), 2u) << "conversions";
    for (const hostsim::ConversionCall& call : hostsim::ConversionCalls())
        EXPECT_EQ(call.t, 320) << "conversion time";
    EXPECT_EQ(first->GetMesh().getNumVertCol(), 3);
    EXPECT_EQ(second->GetMesh().getNumVertCol(), 3);
    EXPECT_EQ(bare->GetMesh().getNumVertCol(), 0);
    ASSERT_EQ(hostsim::LogEntries().size(), 2u);
    EXPECT_EQ(hostsim::LogEntries()[0].text, L"[Zentrova VC] Second (MultiTexture): bake OK (activeCount=2)");
    EXPECT_EQ(hostsim::LogEntries()[1].text, L"[Zentrova VC] First (MultiTexture): bake OK (activeCount=2)");
}

TEST_F(MultiTextureBake, TheMapIsFoundThroughTheMaterialTreeOwnMapsFirst)
{
    // Material: own map slot holds a Bitmap whose sub-map is a CoronaMultiMap;
    // its sub-material holds a MultiTexture. The own map wins.
    Texmap* corona = CoronaMultiMap(1, {I(1)}, true, false);
    Texmap* bitmap = hostsim::MakeClass<Texmap>(L"Bitmap");
    // The CoronaMultiMap is behind an empty first slot of the Bitmap, so the search goes into
    // sub-maps and passes over null slots.
    hostsim::SetSubTexmaps(bitmap, {nullptr, corona});
    Texmap* multi = MultiTexture(1, {I(1)}, 0);
    Mtl* top = hostsim::MakeClass<Mtl>(L"Multimaterial");
    hostsim::SetSubTexmaps(top, {bitmap});
    // The MultiTexture lies in the second sub-material, after an empty slot, and is not returned
    // because the own map is found first.
    hostsim::SetSubMtls(top, {nullptr, MaterialWith(multi)});
    std::vector<MtlBase*> visited;
    bool isCorona = false;
    EXPECT_EQ(FindMultiTexmap(top, visited, isCorona), corona);
    EXPECT_TRUE(isCorona);

    // Only in a sub-material, behind a cycle back to the top.
    Mtl* cyclic = hostsim::MakeClass<Mtl>(L"Multimaterial");
    Mtl* inner = MaterialWith(multi);
    // cyclic lists itself and inner points back to it; the search still ends and returns inner's
    // MultiTexture.
    hostsim::SetSubMtls(cyclic, {cyclic, inner});
    hostsim::SetSubMtls(inner, {cyclic});
    visited.clear();
    // Starting true shows the search sets isCorona false for a MultiTexture rather than leaving it
    // as it was.
    isCorona = true;
    EXPECT_EQ(FindMultiTexmap(cyclic, visited, isCorona), multi);
    EXPECT_FALSE(isCorona);

    // A class name that differs in case is not the map.
    visited.clear();
    // Class names are matched case-sensitively.
    EXPECT_EQ(FindMultiTexmap(hostsim::MakeClass<Texmap>(L"multitexture"), visited, isCorona), nullptr);
}

}  // namespace
