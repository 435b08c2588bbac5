#include "materials/material_record.h"
#include "materials/mtl_node_tree.h"
#include "materials/mtl_tree_reuse.h"

#include "node_tree_test_support.h"

#include <functional>
#include <utility>
#include <vector>

using namespace zv;

namespace {

using namespace nodetree;
using hostsim::Block;

// A scene and the trees written from it, in order: each step writes one
// record or tree as the package writer does, starting its own reference scope.
struct ReuseScene {
    std::vector<Animatable*> objects;  // every material and map, for the visited table
    std::vector<std::function<std::wstring()>> steps;
};

struct ReuseCase {
    const char* what;
    std::function<ReuseScene()> build;
    bool copies;  // inside the scope some tree is copied, so the host is read less
};

Texmap* ColorMap(ReuseScene& scene, const wchar_t* name)
{
    Texmap* map = Named<Texmap>(L"VRayColor", name);
    Block(map).Rgb(L"color", Color(0.25f, 0.5f, 1.0f));
    scene.objects.push_back(map);
    return map;
}

Mtl* Material(ReuseScene& scene, const wchar_t* name, const wchar_t* className = L"VRayMtl")
{
    Mtl* mtl = Named<Mtl>(className, name);
    Block(mtl).Rgb(L"Diffuse", Color(0.5f, 0.5f, 0.5f)).Float(L"reflection_glossiness", 0.75f);
    scene.objects.push_back(mtl);
    return mtl;
}

void Records(ReuseScene& scene, std::initializer_list<Mtl*> materials)
{
    for (Mtl* mtl : materials)
        scene.steps.push_back([mtl] { return BuildMaterialJson(mtl); });
}

void MapTree(ReuseScene& scene, Texmap* map, int depth)
{
    scene.steps.push_back([map, depth] {
        ResetVisitedMtlNodes();
        return BuildMtlNodeJson(map, depth);
    });
}

// What one step leaves behind, with ids counted from the step's first.
struct StepResult {
    std::string text;
    int32_t idsTaken;
    std::vector<int32_t> visited;  // per scene object: its id, 0 when not remembered
    bool operator==(const StepResult& other) const
    {
        return text == other.text && idsTaken == other.idsTaken && visited == other.visited;
    }
};

struct TreeWrites {
    std::vector<StepResult> steps;
    size_t hostReads;
};

TreeWrites WriteAll(const ReuseScene& scene)
{
    TreeWrites run;
    const size_t readsBefore = hostsim::Reads().size();
    for (const auto& step : scene.steps) {
        const int32_t base = LastMtlNodeId();
        StepResult result;
        result.text = Renumber(ToUtf8(step()), -base);
        result.idsTaken = LastMtlNodeId() - base;
        for (Animatable* object : scene.objects) {
            const int32_t id = FindVisitedMtlNode(Animatable::GetHandleByAnim(object));
            result.visited.push_back(id ? id - base : 0);
        }
        run.steps.push_back(result);
    }
    run.hostReads = hostsim::Reads().size() - readsBefore;
    return run;
}

ReuseScene OneMaterialOnThreeObjects()
{
    ReuseScene scene;
    Mtl* wood = Material(scene, L"Wood");
    Texmap* grain = ColorMap(scene, L"Grain");
    AddSlot(wood, L"Diffuse", grain);
    AddSlot(wood, L"Bump", grain);
    Records(scene, {wood, wood, wood});
    return scene;
}

// Y holds X. The second material has written X before it meets Y, so its Y
// refers to X: that Y cannot serve elsewhere, nor can a Y kept elsewhere serve there.
ReuseScene MapAlreadyWrittenInsideAKeptTree()
{
    ReuseScene scene;
    Texmap* x = ColorMap(scene, L"X");
    Texmap* y = ColorMap(scene, L"Y");
    AddSlot(y, L"Inner", x);
    Mtl* first = Material(scene, L"First");
    AddSlot(first, L"Diffuse", y);
    Mtl* second = Material(scene, L"Second");
    AddSlot(second, L"Diffuse", x);
    AddSlot(second, L"Bump", y);
    Mtl* third = Material(scene, L"Third");
    AddSlot(third, L"Diffuse", y);
    Records(scene, {second, first, third, second, first});
    return scene;
}

// A -> B -> A: B's text refers to A outside itself.
ReuseScene CycleOfMaps()
{
    ReuseScene scene;
    Texmap* a = ColorMap(scene, L"A");
    Texmap* b = ColorMap(scene, L"B");
    AddSlot(a, L"Next", b);
    AddSlot(b, L"Back", a);
    Mtl* viaA = Material(scene, L"ViaA");
    AddSlot(viaA, L"Diffuse", a);
    Mtl* viaB = Material(scene, L"ViaB");
    AddSlot(viaB, L"Diffuse", b);
    Records(scene, {viaA, viaB, viaA, viaB});
    return scene;
}

// One material as a sub-material (depth 3), on its own (depth 2) and twice in
// one blend (a reference the second time).
ReuseScene SubMaterialsAndLayers()
{
    ReuseScene scene;
    Mtl* clay = Material(scene, L"Clay");
    AddSlot(clay, L"Diffuse", ColorMap(scene, L"Tint"));
    Mtl* multi = Named<Mtl>(L"Multimaterial", L"Multi", Class_ID(MULTI_CLASS_ID, 0));
    hostsim::SetSubMtls(multi, {clay, nullptr, clay});
    Mtl* blend = Material(scene, L"Mix", L"Blend");
    AddSubMtl(blend, clay);
    AddSubMtl(blend, clay);
    Records(scene, {multi, clay, blend, multi, blend, clay});
    return scene;
}

ReuseScene MultiTextureInTwoMaterials()
{
    ReuseScene scene;
    Texmap* tile = ColorMap(scene, L"Tile");
    Texmap* multi = Named<Texmap>(L"MultiTexture", L"MT");
    scene.objects.push_back(multi);
    hostsim::SetSubTexmaps(multi, {tile, tile, ColorMap(scene, L"Other")});
    Mtl* first = Material(scene, L"First");
    AddSlot(first, L"Diffuse", multi);
    Mtl* second = Material(scene, L"Second");
    AddSlot(second, L"Diffuse", tile);
    AddSlot(second, L"Bump", multi);
    Records(scene, {first, second, first, second});
    return scene;
}

// A chain of maps below a material that ends right at the nesting limit when
// the material is a sub-material; as a blend layer, one level lower, the limit
// cuts the chain's last map. Neither tree can stand for the other.
ReuseScene ChainEndingAtTheNestingLimit()
{
    ReuseScene scene;
    Mtl* stone = Material(scene, L"Stone");
    MtlBase* owner = stone;
    for (int i = 1; i < kMaxMtlNodeLevels; ++i) {
        Texmap* map = ColorMap(scene, (L"C" + std::to_wstring(i)).c_str());
        AddSlot(owner, L"Next", map);
        owner = map;
    }
    Mtl* multi = Named<Mtl>(L"Multimaterial", L"Multi", Class_ID(MULTI_CLASS_ID, 0));
    hostsim::SetSubMtls(multi, {stone});
    Mtl* blend = Material(scene, L"Mix", L"Blend");
    AddSubMtl(blend, stone);
    Records(scene, {blend, multi, blend, multi});
    return scene;
}

// Objects without handles are written in full wherever they stand; a cycle of
// them is cut by the nesting limit.
ReuseScene ObjectsWithoutHandles()
{
    ReuseScene scene;
    Texmap* plain = ColorMap(scene, L"Plain");
    hostsim::SetHandle(plain, 0);
    Texmap* a = ColorMap(scene, L"A");
    Texmap* b = ColorMap(scene, L"B");
    hostsim::SetHandle(a, 0);
    hostsim::SetHandle(b, 0);
    AddSlot(a, L"Next", b);
    AddSlot(b, L"Next", a);
    Mtl* simple = Material(scene, L"Simple");
    AddSlot(simple, L"Diffuse", plain);
    AddSlot(simple, L"Bump", plain);
    Mtl* endless = Material(scene, L"Endless");
    AddSlot(endless, L"Diffuse", a);
    Records(scene, {simple, endless, simple, endless});
    return scene;
}

// The same map as an environment tree (depth 2) and inside a material (depth 3).
ReuseScene MapAsItsOwnTreeAndInAMaterial()
{
    ReuseScene scene;
    Texmap* sky = ColorMap(scene, L"Sky");
    AddSlot(sky, L"Tint", ColorMap(scene, L"Tint"));
    Mtl* dome = Material(scene, L"Dome");
    AddSlot(dome, L"Diffuse", sky);
    Records(scene, {dome});
    MapTree(scene, sky, 2);
    Records(scene, {dome});
    MapTree(scene, sky, 2);
    return scene;
}

// Enough sub-maps that the visited table grows several times and is given
// back at the next reset; the first sub-map comes again at the end.
ReuseScene ManySubMaps()
{
    ReuseScene scene;
    Texmap* owner = ColorMap(scene, L"Owner");
    std::vector<Texmap*> maps;
    for (int i = 0; i < 600; ++i)
        maps.push_back(ColorMap(scene, (L"M" + std::to_wstring(i)).c_str()));
    maps.push_back(maps.front());
    hostsim::SetSubTexmaps(owner, maps);
    Mtl* first = Material(scene, L"First");
    AddSlot(first, L"Diffuse", owner);
    Mtl* second = Material(scene, L"Second");
    AddSlot(second, L"Diffuse", maps[1]);
    AddSlot(second, L"Bump", owner);
    Records(scene, {first, second, first, second});
    return scene;
}

// X below Y in the first material and below Z in the second, at the same depth.
std::pair<Mtl*, Mtl*> TwoMaterialsWithAMapBelowAnother(ReuseScene& scene)
{
    Texmap* x = ColorMap(scene, L"X");
    Texmap* y = ColorMap(scene, L"Y");
    Texmap* z = ColorMap(scene, L"Z");
    AddSlot(y, L"Inner", x);
    AddSlot(z, L"Inner", x);
    Mtl* first = Material(scene, L"First");
    AddSlot(first, L"Diffuse", y);
    Mtl* second = Material(scene, L"Second");
    AddSlot(second, L"Bump", z);
    return {first, second};
}

// X is kept inside the first material's tree and copied from there.
ReuseScene MapKeptInsideAKeptMaterial()
{
    ReuseScene scene;
    const auto [first, second] = TwoMaterialsWithAMapBelowAnother(scene);
    Records(scene, {first, second, first, second});
    return scene;
}

// As above, after another material's tree was kept: the first material's
// tree, and X inside it, stand after other kept text in the store.
ReuseScene MapKeptInsideAKeptMaterialAfterOtherKeptText()
{
    ReuseScene scene;
    Mtl* other = Material(scene, L"Other");
    AddSlot(other, L"Diffuse", ColorMap(scene, L"Tint"));
    const auto [first, second] = TwoMaterialsWithAMapBelowAnother(scene);
    Records(scene, {other, first, second, other, first, second});
    return scene;
}

ReuseScene DifferentMaterials()
{
    ReuseScene scene;
    Mtl* first = Material(scene, L"First");
    AddSlot(first, L"Diffuse", ColorMap(scene, L"A"));
    Mtl* second = Material(scene, L"Second");
    AddSlot(second, L"Diffuse", ColorMap(scene, L"B"));
    Records(scene, {first, second});
    return scene;
}

class MtlTreeReuse : public NodeTreeTest {};

TEST_F(MtlTreeReuse, TreesCopiedInsideAScopeReadAsWrittenAfresh)
{
    const ReuseCase cases[] = {
        {"one material on three objects", OneMaterialOnThreeObjects, true},
        {"a map already written inside a kept tree", MapAlreadyWrittenInsideAKeptTree, true},
        {"a cycle of maps", CycleOfMaps, true},
        {"sub-materials and layers", SubMaterialsAndLayers, true},
        {"MultiTexture in two materials", MultiTextureInTwoMaterials, true},
        {"a chain ending at the nesting limit", ChainEndingAtTheNestingLimit, true},
        {"objects without handles", ObjectsWithoutHandles, true},
        {"a map as its own tree and in a material", MapAsItsOwnTreeAndInAMaterial, true},
        {"many sub-maps", ManySubMaps, true},
        {"a map kept inside a kept material", MapKeptInsideAKeptMaterial, true},
        {"a map kept inside a kept material, after other kept text", MapKeptInsideAKeptMaterialAfterOtherKeptText,
         true},
        {"different materials", DifferentMaterials, false},
    };
    for (const ReuseCase& c : cases) {
        SetUp();
        const ReuseScene scene = c.build();
        const TreeWrites fresh = WriteAll(scene);
        TreeWrites reused;
        {
            const MtlTreeReuseScope scope;
            reused = WriteAll(scene);
        }
        const TreeWrites afterwards = WriteAll(scene);
        ASSERT_EQ(reused.steps.size(), fresh.steps.size()) << c.what;
        for (size_t i = 0; i < fresh.steps.size(); ++i) {
            const std::string step = std::string(c.what) + ", step " + std::to_string(i + 1);
            EXPECT_EQ(reused.steps[i].text, fresh.steps[i].text) << step;
            EXPECT_EQ(reused.steps[i].idsTaken, fresh.steps[i].idsTaken) << step << ": ids given out";
            EXPECT_EQ(reused.steps[i].visited, fresh.steps[i].visited) << step << ": nodes remembered";
            EXPECT_TRUE(afterwards.steps[i] == fresh.steps[i]) << step << ": after the scope";
        }
        EXPECT_EQ(reused.hostReads < fresh.hostReads, c.copies) << c.what << ": fewer host reads";
        EXPECT_EQ(afterwards.hostReads, fresh.hostReads) << c.what << ": outside the scope every tree is read";
    }
}

// A tree that one record only reaches keeps no copy: the material of one
// object, a map of one material. A map that two materials show is kept.
// Written again against the note, a tree reads as before.
TEST_F(MtlTreeReuse, ATreeThatOneRecordReachesKeepsNoCopy)
{
    ReuseScene scene;
    size_t mapReads = 0;
    {
        // What writing one colour map reads, outside any scope.
        const size_t before = hostsim::Reads().size();
        ResetVisitedMtlNodes();
        BuildMtlNodeJson(ColorMap(scene, L"Probe"), 3);
        mapReads = hostsim::Reads().size() - before;
    }
    Mtl* shared = Material(scene, L"Shared");
    AddSlot(shared, L"Diffuse", ColorMap(scene, L"Grain"));
    Texmap* knot = ColorMap(scene, L"Knot");
    Mtl* single = Material(scene, L"Single");
    AddSlot(single, L"Diffuse", ColorMap(scene, L"Tint"));
    AddSlot(single, L"Bump", knot);
    Mtl* other = Material(scene, L"Other");
    AddSlot(other, L"Diffuse", knot);
    const MtlTreeReuseScope scope;
    NoteMaterialRecordsToCome({shared, single, nullptr, shared, other});
    struct Step {
        std::string text;
        size_t reads;
    };
    const auto record = [](Mtl* mtl) {
        const int32_t base = LastMtlNodeId();
        const size_t before = hostsim::Reads().size();
        const std::string text = Renumber(ToUtf8(BuildMaterialJson(mtl)), -base);
        return Step{text, hostsim::Reads().size() - before};
    };
    const Step sharedFirst = record(shared);
    const Step singleFirst = record(single);
    const Step sharedAgain = record(shared);
    const Step singleAgain = record(single);
    ASSERT_GT(mapReads, 0u);
    EXPECT_EQ(sharedAgain.text, sharedFirst.text) << "the shared material, copied";
    EXPECT_EQ(sharedAgain.reads, 0u) << "the shared material's second record reads nothing";
    EXPECT_EQ(singleAgain.text, singleFirst.text) << "the single material, written again";
    EXPECT_EQ(singleAgain.reads, singleFirst.reads - mapReads)
        << "of its maps, the one another material shows was kept, the one it alone shows was not";
}

// A package's records, and those of a package written before it in a scope of
// its own.
struct NotedScene {
    ReuseScene scene;  // its steps are the records below
    std::vector<Mtl*> records;
    std::vector<Mtl*> earlier;
};

NotedScene NotedRecords(ReuseScene scene, std::vector<Mtl*> records, std::vector<Mtl*> earlier = {})
{
    for (Mtl* mtl : records)
        scene.steps.push_back([mtl] { return BuildMaterialJson(mtl); });
    return {std::move(scene), std::move(records), std::move(earlier)};
}

// A material with a map of its own.
Mtl* MaterialWithMap(ReuseScene& scene, const wchar_t* name)
{
    Mtl* mtl = Material(scene, name);
    AddSlot(mtl, L"Diffuse", ColorMap(scene, (std::wstring(name) + L" map").c_str()));
    return mtl;
}

NotedScene SharedAndSingleMaterials()
{
    ReuseScene scene;
    Mtl* shared = MaterialWithMap(scene, L"Shared");
    Mtl* single = MaterialWithMap(scene, L"Single");
    return NotedRecords(scene, {shared, single, shared});
}

// The same sub-material below a multi-material and below a blend, one object each.
NotedScene SubMaterialOfAMultiMaterialAndOfABlend()
{
    ReuseScene scene;
    Mtl* clay = MaterialWithMap(scene, L"Clay");
    Mtl* multi = Named<Mtl>(L"Multimaterial", L"Multi", Class_ID(MULTI_CLASS_ID, 0));
    hostsim::SetSubMtls(multi, {clay});
    Mtl* blend = Material(scene, L"Mix", L"Blend");
    AddSubMtl(blend, clay);
    return NotedRecords(scene, {multi, blend});
}

NotedScene MultiMaterialOnTwoObjects()
{
    ReuseScene scene;
    Mtl* multi = Named<Mtl>(L"Multimaterial", L"Multi", Class_ID(MULTI_CLASS_ID, 0));
    hostsim::SetSubMtls(multi, {MaterialWithMap(scene, L"Clay"), MaterialWithMap(scene, L"Stone")});
    return NotedRecords(scene, {multi, multi});
}

// The earlier package shows the material once, this one twice.
NotedScene NotesOfAnEarlierPackage()
{
    ReuseScene scene;
    Mtl* wood = MaterialWithMap(scene, L"Wood");
    return NotedRecords(scene, {wood, wood}, {wood});
}

// The count before the records only saves memory: with what it notes, the
// records read the host exactly as often as with every tree kept, and read as
// written afresh. A tree noted as asked for once that is asked for again is
// read again, which only the reads show.
TEST_F(MtlTreeReuse, TheCountBeforeTheRecordsCostsNoHostReads)
{
    const struct {
        const char* what;
        std::function<NotedScene()> build;
    } cases[] = {
        {"a shared and a single material", SharedAndSingleMaterials},
        {"a sub-material of a multi-material and of a blend", SubMaterialOfAMultiMaterialAndOfABlend},
        {"a multi-material on two objects", MultiMaterialOnTwoObjects},
        {"notes left from an earlier package", NotesOfAnEarlierPackage},
    };
    for (const auto& c : cases) {
        SetUp();
        const NotedScene noted = c.build();
        const TreeWrites fresh = WriteAll(noted.scene);
        TreeWrites everyTreeKept;
        {
            const MtlTreeReuseScope scope;
            everyTreeKept = WriteAll(noted.scene);
        }
        if (!noted.earlier.empty()) {
            const MtlTreeReuseScope scope;
            NoteMaterialRecordsToCome(noted.earlier);
            for (Mtl* mtl : noted.earlier)
                BuildMaterialJson(mtl);
        }
        TreeWrites withNotes;
        {
            const MtlTreeReuseScope scope;
            NoteMaterialRecordsToCome(noted.records);
            withNotes = WriteAll(noted.scene);
        }
        ASSERT_EQ(withNotes.steps.size(), fresh.steps.size()) << c.what;
        for (size_t i = 0; i < fresh.steps.size(); ++i)
            EXPECT_EQ(withNotes.steps[i].text, fresh.steps[i].text) << c.what << ", record " << i + 1;
        EXPECT_LT(everyTreeKept.hostReads, fresh.hostReads) << c.what << ": some tree is copied";
        EXPECT_EQ(withNotes.hostReads, everyTreeKept.hostReads) << c.what << ": host reads as with every tree kept";
    }
}

TEST_F(MtlTreeReuse, NestedScopesShareTheOutermostOnesTrees)
{
    ReuseScene scene;
    Mtl* wood = Material(scene, L"Wood");
    AddSlot(wood, L"Diffuse", ColorMap(scene, L"Grain"));
    const MtlTreeReuseScope outer;
    ResetVisitedMtlNodes();
    const std::wstring first = BuildMtlNodeJson(wood, 2);
    const size_t reads = hostsim::Reads().size();
    {
        const MtlTreeReuseScope inner;
        ResetVisitedMtlNodes();
        BuildMtlNodeJson(wood, 2);
    }
    ResetVisitedMtlNodes();
    const std::wstring third = BuildMtlNodeJson(wood, 2);
    EXPECT_EQ(hostsim::Reads().size(), reads) << "copied in the inner scope and after it";
    EXPECT_EQ(Renumber(ToUtf8(first), 4), ToUtf8(third)) << "two trees of two ids later";
}

}  // namespace
