/*
 * Runs the spline bake and restore scripts against a simulated scene and compares the scene's node
 * names before, during and after. The fixture builds one spline that should be baked, Road, inside
 * a group with a wire colour and material, beside splines the bake must skip and a mesh box. The
 * bake renames such a spline with a _qxSplineSrc suffix and adds a mesh twin under the original
 * name. The FBX export then lists the twin, and the restore brings the node names back to those
 * recorded in SetUp.
 */
#include "scene/fbx_export.h"
#include "scene/spline_copies.h"

#include <hostsim/fbx_exporter.h>
#include <hostsim/hostsim.h>
#include <hostsim/scene.h>
#include <hostsim/splines.h>
#include <hostsim/trimesh.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace zv;

namespace fs = std::filesystem;

namespace {

// Names of the scene's nodes, parents before children.
void Names(INode* parent, std::vector<std::wstring>& names)
{
    for (int i = 0; i < parent->NumberOfChildren(); ++i) {
        INode* child = parent->GetChildNode(i);
        names.push_back(child->GetName());
        Names(child, names);
    }
}

// Depth-first list of every node name below the scene root, so a whole scene can be compared
// before and after.
std::vector<std::wstring> SceneNames()
{
    std::vector<std::wstring> names;
    Names(hostsim::SceneRoot(), names);
    return names;
}

class SplineRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostsim::Reset();
        group = hostsim::MakeNode(L"Group");
        road = Spline(L"Road", 4, true, group);
        hostsim::SetWireColor(road, 0x0080ff);
        hostsim::SetMtl(road, asphalt = hostsim::MakeClass<Mtl>(L"Standard"));
        hostsim::SetName(asphalt, L"Asphalt");
        Spline(L"Guide", 4, false);                                 // not enabled in the renderer
        hostsim::SetRenderable(Spline(L"Hidden", 4, true), false);  // node not renderable
        Spline(L"Flat", 0, true);                                   // its mesh has no faces
        Spline(L"Old_qxSplineSrc", 4, true);                        // a source left from an earlier pass
        // A mesh node that is not a spline, which the bake must leave untouched.
        hostsim::SetObjectRef(hostsim::MakeNode(L"Box"), hostsim::MakeTriObject(3, {{0, 1, 2, 0}}));
        // These names are what every restore must bring the scene back to, the leftover
        // Old_qxSplineSrc node included.
        before = SceneNames();
    }
    static INode* Spline(const wchar_t* name, int faces, bool enabled, INode* parent = nullptr)
    {
        INode* node = hostsim::MakeNode(name, parent);
        hostsim::SetObjectRef(node, hostsim::MakeSplineShape(L"Line", faces, enabled));
        return node;
    }
    INode* group = nullptr;
    INode* road = nullptr;
    Mtl* asphalt = nullptr;
    std::vector<std::wstring> before;
};

TEST_F(SplineRoundTrip, RenderableSplinesGetMeshTwinsUnderTheirNamesUntilTheRestore)
{
    // Only Road qualifies: Guide is not enabled, Hidden is not renderable, Flat has no faces and
    // Old_qxSplineSrc is a source from an earlier pass, so the count is 1.
    EXPECT_EQ(RunSplineBakeScript(), 1);
    EXPECT_EQ(road->GetName(), std::wstring(L"Road_qxSplineSrc"));
    ASSERT_EQ(group->NumberOfChildren(), 2);
    // The twin follows the renamed spline as the group's second child, and takes over its parent,
    // wire colour and material.
    INode* twin = group->GetChildNode(1);
    EXPECT_EQ(twin->GetName(), std::wstring(L"Road"));
    EXPECT_EQ(hostsim::ParentOf(twin), group);
    EXPECT_EQ(hostsim::WireColor(twin), 0x0080ffu);
    EXPECT_EQ(twin->GetMtl(), asphalt);
    Object* mesh = twin->GetObjectRef();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->SuperClassID(), GEOMOBJECT_CLASS_ID);
    EXPECT_EQ(static_cast<TriObject*>(mesh)->GetMesh().getNumFaces(), 4);

    // The FBX sees the twin under the spline's name.
    const fs::path file =
        fs::temp_directory_path() / (L"zv_splines_" + std::to_wstring(GetCurrentProcessId()) + L".fbx");
    std::wstring error;
    // The process id in the temp file name keeps parallel runs from writing the same file.
    ASSERT_TRUE(ExportSceneFbx(file.wstring(), error)) << std::string(error.begin(), error.end());
    bool listed = false;
    for (const hostsim::ExportedNode& node : hostsim::ReadExportedNodes(file.wstring()))
        listed = listed || (node.name == L"Road" && node.material == L"Asphalt");
    EXPECT_TRUE(listed);
    fs::remove(file);

    ASSERT_TRUE(SplineRestoreNeeded(1));
    EXPECT_TRUE(RunSplineRestoreScript()) << "the restore answers that it ran";
    EXPECT_EQ(SceneNames(), before);
    // The last recorded script call is the restore, whose text contains the RESTORED: marker it
    // answers with.
    EXPECT_EQ(hostsim::ScriptCalls().back().text.find(L"RESTORED:") != std::wstring::npos, true);

    // A second restore finds nothing left to do, and says it ran.
    EXPECT_TRUE(RunSplineRestoreScript()) << "a second restore";
    EXPECT_EQ(SceneNames(), before);
}

TEST_F(SplineRoundTrip, ABakeCutShortIsUndoneByTheRestore)
{
    Spline(L"Rail", 2, true);
    before = SceneNames();
    // The simulated bake stops with an error after making one twin, so the bake answers -1
    // although that twin is already in the scene.
    hostsim::CutSplineBakeShortAfter(1);
    const int32_t count = RunSplineBakeScript();
    EXPECT_EQ(count, -1);
    EXPECT_NE(SceneNames(), before);  // the twin made before the error is there
    // -1 demands a restore, which must remove the partial twin and undo the rename so the names
    // match again.
    ASSERT_TRUE(SplineRestoreNeeded(count));
    RunSplineRestoreScript();
    EXPECT_EQ(SceneNames(), before);
}

TEST_F(SplineRoundTrip, ARestoreWithoutABakeChangesNothing)
{
    // Without a bake there are no twins or renamed sources, so the restore must find nothing to
    // change.
    RunSplineRestoreScript();
    EXPECT_EQ(SceneNames(), before);
}

}  // namespace
