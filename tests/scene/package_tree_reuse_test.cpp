/*
 * Checks that when several objects share one material, a package write reads that material and
 * probes its maps from the host only once, yet still gives every object its own node ids.
 * BuildSharedMaterialScene resets the host simulation and builds one material with a map that
 * holds a second map, applied to a given number of boxes. WritePackage runs one write and counts
 * the host reads and output_amount scripts recorded during it. ParsedPackage reads the written
 * JSON back. The test compares a one-object scene with a five-object scene, then writes again to
 * show that the reuse lasts only for one package.
 */
#include "scene/scene_package.h"

#include <hostsim/hostsim.h>
#include <hostsim/scene.h>
#include <hostsim/units.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace zv;
namespace fs = std::filesystem;

namespace {

template <class T> T* Named(const wchar_t* className, const wchar_t* name)
{
    T* object = hostsim::MakeClass<T>(className);
    hostsim::SetName(object, name);
    return object;
}

// `objects` boxes sharing one material whose map holds another map.
void BuildSharedMaterialScene(int objects)
{
    // Reset first, so the five-object build starts from an empty scene rather than adding boxes to
    // the earlier one.
    hostsim::Reset();
    hostsim::SetSystemUnit(UNITS_CENTIMETERS, 1.0);
    Texmap* knot = Named<Texmap>(L"VRayColor", L"Knot");
    hostsim::Block(knot).Rgb(L"color", Color(0.2f, 0.1f, 0.0f));
    Texmap* grain = Named<Texmap>(L"VRayColor", L"Grain");
    hostsim::Block(grain).Rgb(L"color", Color(0.6f, 0.4f, 0.2f));
    // Knot fills Grain's only map slot, and that slot is named "Knots", which is the key the
    // package later nests it under.
    hostsim::SetSubTexmaps(grain, {knot});
    hostsim::SetSlotNames(grain, {L"Knots"});
    Mtl* wood = Named<Mtl>(L"VRayMtl", L"Wood");
    hostsim::Block(wood).Rgb(L"Diffuse", Color(0.5f, 0.5f, 0.5f)).Float(L"reflection_glossiness", 0.8f);
    // Grain fills Wood's "Diffuse" slot, so each object's tree has three nodes: the material, its
    // Diffuse map and that map's Knots map.
    hostsim::SetSubTexmaps(wood, {grain});
    hostsim::SetSlotNames(wood, {L"Diffuse"});
    // Every box is given the same Wood pointer, which is the sharing the test is about.
    for (int i = 0; i < objects; ++i) {
        INode* node = hostsim::MakeNode((L"Box" + std::to_wstring(i)).c_str());
        hostsim::SetObjectRef(node, hostsim::MakeClass<GeomObject>(L"Box"));
        hostsim::SetMtl(node, wood);
    }
}

// What the stand-in recorded of one package write.
struct HostUse {
    size_t reads;
    size_t outputProbes;  // one texture-output script per map written from the host
};

class PackageTreeReuse : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // The process id in the folder name keeps parallel test processes from writing into each
        // other's folders.
        folder = fs::path(temp) / (L"zv_reuse_" + std::to_wstring(GetCurrentProcessId()));
        fs::create_directories(folder);
        package = (folder / L"1.json").wstring();
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        hostsim::Reset();
    }
    HostUse WritePackage() const
    {
        // The host logs accumulate across writes, so the sizes are taken before the write and only
        // the difference is counted.
        const size_t reads = hostsim::Reads().size();
        const size_t scripts = hostsim::ScriptCalls().size();
        EXPECT_TRUE(WriteScenePackageJson(package).ok) << "package written";
        HostUse use{hostsim::Reads().size() - reads, 0};
        // Only scripts that contain output_amount are counted, so other scripts the writer runs do
        // not change the probe count.
        for (size_t i = scripts; i < hostsim::ScriptCalls().size(); ++i)
            if (hostsim::ScriptCalls()[i].text.find(L"output_amount") != std::wstring::npos)
                ++use.outputProbes;
        return use;
    }
    nlohmann::json ParsedPackage() const
    {
        std::ifstream file(fs::path(package), std::ios::binary);
        return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(file), {}));
    }
    fs::path folder;
    std::wstring package;
};

TEST_F(PackageTreeReuse, ASharedMaterialIsReadFromTheHostOncePerPackage)
{
    BuildSharedMaterialScene(1);
    const HostUse alone = WritePackage();
    EXPECT_EQ(alone.outputProbes, 2u) << "one object: each of the two maps probed once";
    EXPECT_GT(alone.reads, 0u) << "the material and its maps are read";

    BuildSharedMaterialScene(5);
    const HostUse shared = WritePackage();
    // Five objects must cost exactly what one costs; any read repeated per object would raise the
    // count.
    EXPECT_EQ(shared.reads, alone.reads) << "five objects: the material's parameters read once";
    EXPECT_EQ(shared.outputProbes, alone.outputProbes) << "five objects: each map probed once";

    const nlohmann::json objects = ParsedPackage()["objects"];
    ASSERT_EQ(objects.size(), 5u);
    const int first = objects[0]["material"]["node_tree"]["node_id"].get<int>();
    for (size_t i = 0; i < objects.size(); ++i) {
        const nlohmann::json& tree = objects[i]["material"]["node_tree"];
        // Each tree takes three consecutive ids. For example, with first = 10, object 2 gets 16,
        // its Diffuse map 17 and its Knots map 18, so the shared reads do not lead to shared ids.
        const int id = first + static_cast<int>(3 * i);
        EXPECT_EQ(tree["node_id"], id) << "object " << i << ": its own ids, three per tree";
        EXPECT_EQ(tree["children"]["Diffuse"]["node_id"], id + 1) << "object " << i << ": the map";
        EXPECT_EQ(tree["children"]["Diffuse"]["children"]["Knots"]["node_id"], id + 2) << "object " << i;
    }

    // The scene is not rebuilt here, so equal counts mean the second package reads and probes
    // everything again instead of reusing the first package's reads.
    const HostUse again = WritePackage();
    EXPECT_EQ(again.reads, shared.reads) << "the next package reads the material again";
    EXPECT_EQ(again.outputProbes, shared.outputProbes) << "the next package probes the maps again";
}

}  // namespace
