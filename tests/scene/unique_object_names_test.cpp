/*
 * Tests the renaming of duplicate node names, the undoing of those renamings, and the choice of
 * nodes that go into a package. Each test or table row first calls hostsim::Reset, so nodes,
 * handles and recorded calls from an earlier case do not leak in. It then builds nodes through
 * hostsim and compares results by joining names with Names. MakeObjectNamesUnique is checked for
 * its return count, the final names and the lines it appends to an ExportLog. Its three-argument
 * form fills NodeRestoreEntry records that RestoreObjectNames consumes later.
 */
#include "scene/package_geometry.h"
#include "scene/unique_object_names.h"

#include <hostsim/lifetime.h>
#include <hostsim/scene.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zv;

namespace {

// Joins node names with commas and no trailing separator, so {Box, Box_001} gives "Box,Box_001"
// and no nodes gives an empty string; an empty name still takes its slot, as in ",_001".
std::wstring Names(const std::vector<INode*>& nodes)
{
    std::wstring names;
    for (size_t i = 0; i < nodes.size(); ++i)
        names += (i ? L"," : L"") + std::wstring(nodes[i]->GetName());
    return names;
}

// Gives the node a Box GeomObject and, unless withMaterial is false, a Standard material: the two
// traits the package test varies per node.
INode* Geometry(const wchar_t* name, bool withMaterial = true)
{
    INode* node = hostsim::MakeNode(name);
    hostsim::SetObjectRef(node, hostsim::MakeClass<GeomObject>(L"Box"));
    if (withMaterial)
        hostsim::SetMtl(node, hostsim::MakeClass<Mtl>(L"Standard"));
    return node;
}

TEST(UniqueObjectNames, DuplicatesGetTheFirstFreeSuffixAmongTheEarlierNames)
{
    // One row holds the starting names in node order, the joined names expected afterwards, the
    // return count, and only the log lines added after the seeded first line.
    struct Case {
        const char* what;
        std::vector<const wchar_t*> names;
        const wchar_t* expected;
        int32_t renamed;
        std::vector<std::wstring> log;
    };
    // Trace of the third row: the second Box becomes Box_001, so the later node already named
    // Box_001 now repeats an earlier name and gets its own suffix, Box_001_001, not Box_002. Only
    // earlier names block a suffix, which is why the second row skips past the existing Box_001 to
    // Box_002.
    const Case cases[] = {
        {"three alike",
         {L"Box", L"Box", L"Box"},
         L"Box,Box_001,Box_002",
         2,
         {L"WARNING: Duplicate name - renamed 'Box' to 'Box_001' in scene",
          L"WARNING: Duplicate name - renamed 'Box' to 'Box_002' in scene",
          L"Total renamed: 2 object(s). Check scene before saving!"}},
        {"an earlier Box_001 is skipped",
         {L"Box_001", L"Box", L"Box"},
         L"Box_001,Box,Box_002",
         1,
         {L"WARNING: Duplicate name - renamed 'Box' to 'Box_002' in scene",
          L"Total renamed: 1 object(s). Check scene before saving!"}},
        {"a later Box_001 does not count, then clashes itself",
         {L"Box", L"Box", L"Box_001"},
         L"Box,Box_001,Box_001_001",
         2,
         {L"WARNING: Duplicate name - renamed 'Box' to 'Box_001' in scene",
          L"WARNING: Duplicate name - renamed 'Box_001' to 'Box_001_001' in scene",
          L"Total renamed: 2 object(s). Check scene before saving!"}},
        {"case counts", {L"Box", L"box"}, L"Box,box", 0, {}},
        {"empty names are names too",
         {L"", L""},
         L",_001",
         1,
         {L"WARNING: Duplicate name - renamed '' to '_001' in scene",
          L"Total renamed: 1 object(s). Check scene before saving!"}},
        {"no nodes", {}, L"", 0, {}},
    };
    for (const Case& c : cases) {
        // Reset per row so the nodes made for one row are not in the scene of the next.
        hostsim::Reset();
        std::vector<INode*> nodes;
        for (const wchar_t* name : c.names)
            nodes.push_back(hostsim::MakeNode(name));
        // The log starts with one line so the check below proves new lines are appended after it
        // rather than replacing it.
        ExportLog log{L"earlier line"};
        EXPECT_EQ(MakeObjectNamesUnique(nodes, log), c.renamed) << c.what;
        EXPECT_EQ(Names(nodes), c.expected) << c.what;
        std::vector<std::wstring> expectedLog{L"earlier line"};
        expectedLog.insert(expectedLog.end(), c.log.begin(), c.log.end());
        EXPECT_EQ(log, expectedLog) << c.what;
    }
}

TEST(UniqueObjectNames, ThreeDigitsAreAMinimumNotALimit)
{
    hostsim::Reset();
    std::vector<INode*> nodes;
    // With 1002 nodes named Box, node i for i >= 1 gets suffix i: all but node 0 are renamed
    // (1001), index 999 is Box_999, and index 1001 widens to Box_1001 instead of stopping at three
    // digits.
    for (int i = 0; i < 1002; ++i)
        nodes.push_back(hostsim::MakeNode(L"Box"));
    ExportLog log;
    EXPECT_EQ(MakeObjectNamesUnique(nodes, log), 1001) << "all but the first renamed";
    EXPECT_STREQ(nodes[999]->GetName(), L"Box_999") << "last three-digit suffix";
    EXPECT_STREQ(nodes[1001]->GetName(), L"Box_1001") << "four digits after 999";
}

TEST(PackageGeometry, OnlyGeometryWithAMaterialInWalkOrder)
{
    hostsim::Reset();
    // The scene in creation order is Parent, Child under Parent, NoMaterial, a light also named
    // Parent, Hidden, EvaluatesToNothing and Later; the expected list puts Child ahead of its
    // parent.
    INode* parent = Geometry(L"Parent");
    INode* child = hostsim::MakeNode(L"Child", parent);
    hostsim::SetObjectRef(child, hostsim::MakeClass<GeomObject>(L"Sphere"));
    hostsim::SetMtl(child, hostsim::MakeClass<Mtl>(L"Standard"));
    Geometry(L"NoMaterial", false);
    // A light with a material and a repeated name is still left out, because its object is not
    // geometry.
    INode* light = hostsim::MakeNode(L"Parent");
    hostsim::SetObjectRef(light, hostsim::MakeClass<LightObject>(L"Omni"));
    hostsim::SetMtl(light, hostsim::MakeClass<Mtl>(L"Standard"));
    INode* hidden = Geometry(L"Hidden");
    hostsim::SetHidden(hidden, true);
    INode* nothing = Geometry(L"EvaluatesToNothing");
    // Its world state evaluates to null, so despite its Box object and material it is excluded at
    // both times.
    hostsim::SetWorldState(nothing, static_cast<Object*>(nullptr));
    INode* becomesGeometry = hostsim::MakeNode(L"Later");
    hostsim::SetMtl(becomesGeometry, hostsim::MakeClass<Mtl>(L"Standard"));
    // Evaluates to geometry only from time 160 on, so it is absent at 0 and present at 160,
    // showing the time argument reaches the evaluation.
    hostsim::SetWorldState(becomesGeometry, [](TimeValue t) -> Object* {
        return t >= 160 ? hostsim::MakeClass<GeomObject>(L"Box") : nullptr;
    });

    EXPECT_EQ(Names(CollectPackageGeometryNodes(0)), L"Child,Parent,Hidden") << "at time 0";
    EXPECT_EQ(Names(CollectPackageGeometryNodes(160)), L"Child,Parent,Hidden,Later") << "evaluated at the given time";
    // Every recorded evaluation, from both calls, must ask for hidden nodes, which is how Hidden
    // stays in the list although SetHidden was set.
    for (const hostsim::EvalCall& call : hostsim::EvalCalls())
        EXPECT_TRUE(call.evalHidden) << "hidden nodes are evaluated too";
}

// The renamings an export can undo: each is recorded before it is made, and
// the restore goes on past a name it cannot put back.
TEST(UniqueObjectNames, RenamingsAreRecordedAndPutBack)
{
    // passing and failing feed hostsim::ThrowOn: that many SetName calls succeed, then that many
    // throw; inRestore chooses whether the throwing starts during renaming or during the restore.
    const struct {
        const char* label;
        int passing;  // host renamings that succeed first
        int failing;  // how many fail after them
        bool inRestore;
        size_t entries;
        int32_t notRestored;
        const wchar_t* after;
    } cases[] = {
        {"no failure", 0, 0, false, 2, 0, L"Box,Box,Box"},
        {"the second renaming fails", 1, 1, false, 2, 0, L"Box,Box,Box"},
        {"the first restore fails once", 0, 1, true, 2, 0, L"Box,Box,Box"},
        {"every restore fails", 0, 4, true, 2, 2, L"Box,Box_001,Box_002"},
    };
    for (const auto& c : cases) {
        hostsim::Reset();
        std::vector<INode*> nodes;
        for (int i = 0; i < 3; ++i)
            nodes.push_back(hostsim::MakeNode(L"Box"));
        // Armed before renaming, so MakeObjectNamesUnique throws and the catch below lets the row
        // go on to the restore.
        if (!c.inRestore && c.failing > 0)
            hostsim::ThrowOn("INode::SetName", c.failing, c.passing);
        ExportLog log;
        std::vector<NodeRestoreEntry> restore;
        try {
            MakeObjectNamesUnique(nodes, log, restore);
        } catch (const std::runtime_error&) {
        }
        // Two entries in every row, even when the second renaming throws, so an entry exists for a
        // renaming that did not finish; restoring it puts Box back on a node that already has it.
        ASSERT_EQ(restore.size(), c.entries) << c.label << ": entries";
        // The first entry belongs to nodes[1], the first duplicate, keyed by its animatable handle
        // and holding its name from before renaming.
        EXPECT_EQ(restore[0].handle, Animatable::GetHandleByAnim(nodes[1])) << c.label << ": first entry's handle";
        EXPECT_EQ(restore[0].previousName, L"Box") << c.label << ": first entry's name";
        // Armed only now, so renaming completes and the failures land in RestoreObjectNames: one
        // failure still ends with every name back and none counted, while four leave both entries
        // counted and Box_001 and Box_002 in place.
        if (c.inRestore)
            hostsim::ThrowOn("INode::SetName", c.failing, c.passing);
        EXPECT_EQ(RestoreObjectNames(restore), c.notRestored) << c.label << ": not restored";
        EXPECT_EQ(Names(nodes), c.after) << c.label << ": names after the restore";
    }

    // Gone before the restore: deleted, or its handle now names a material.
    hostsim::Reset();
    // After renaming, nodes[1] and nodes[2] are deleted and restore[1]'s handle is given to a new
    // material named Box_002; both entries count as not restored and the material keeps its name,
    // so a reused handle is not treated as the same node.
    std::vector<INode*> nodes = {hostsim::MakeNode(L"Box"), hostsim::MakeNode(L"Box"), hostsim::MakeNode(L"Box")};
    ExportLog log;
    std::vector<NodeRestoreEntry> restore;
    MakeObjectNamesUnique(nodes, log, restore);
    const AnimHandle reused = restore[1].handle;
    hostsim::Delete(nodes[1]);
    hostsim::Delete(nodes[2]);
    Mtl* mtl = hostsim::MakeClass<Mtl>(L"Standard");
    hostsim::SetHandle(mtl, reused);
    hostsim::SetName(mtl, L"Box_002");
    EXPECT_EQ(RestoreObjectNames(restore), 2) << "gone objects are counted";
    EXPECT_EQ(mtl->GetName().data(), std::wstring(L"Box_002")) << "the material keeps its name";
}

}  // namespace
