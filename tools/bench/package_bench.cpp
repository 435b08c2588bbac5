// The scene package for a synthetic scene: N objects sharing M materials whose
// maps nest, a light and a camera per hundred objects, names repeated in tens.
// Prints the writer's time for ten times the objects (materials, maps, lights
// and cameras grow with them) against its target, and, as information only,
// the writer's time against writing its bytes directly. Each size is timed in
// processes of its own: a size timed after another in the same process finds
// the heap that one left, and the two would not be timed alike.
#include "bench.h"

#include "scene/scene_package.h"

#include <hostsim/call_records.h>
#include <hostsim/cameras.h>
#include <hostsim/hostsim.h>
#include <hostsim/scene.h>
#include <hostsim/trimesh.h>
#include <hostsim/units.h>

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zv {

namespace {

std::wstring Numbered(const wchar_t* prefix, int i) { return prefix + std::to_wstring(i); }

// Material m holds map m in its Diffuse slot; map k holds map k + M, so the
// maps beyond the first M nest below them.
void BuildScene(const PackageBenchSize& size)
{
    hostsim::Reset();
    hostsim::SetSystemUnit(UNITS_CENTIMETERS, 1);
    std::vector<Texmap*> maps;
    for (int k = 0; k < size.maps; ++k) {
        Texmap* map = hostsim::MakeClass<Texmap>(L"Noise");
        hostsim::SetName(map, Numbered(L"Map", k));
        hostsim::Block(map).Float(L"size", 25.0f + k % 7).Rgb(L"color1", Color(0.1f, 0.2f, 0.3f));
        maps.push_back(map);
    }
    for (int k = 0; k + size.materials < size.maps; ++k) {
        hostsim::SetSubTexmaps(maps[k], {maps[k + size.materials]});
        hostsim::SetSlotNames(maps[k], {L"map1"});
    }
    std::vector<Mtl*> materials;
    for (int m = 0; m < size.materials; ++m) {
        Mtl* mtl = hostsim::MakeClass<Mtl>(L"VRayMtl");
        hostsim::SetName(mtl, Numbered(L"Material", m));
        hostsim::Block(mtl).Rgb(L"Diffuse", Color(0.5f, 0.5f, 0.5f)).Float(L"reflection_glossiness", 0.8f);
        if (m < size.maps) {
            hostsim::SetSubTexmaps(mtl, {maps[m]});
            hostsim::SetSlotNames(mtl, {L"Diffuse"});
        }
        materials.push_back(mtl);
    }
    // One shared mesh keeps the stand-in's memory small; ids 0 to 3.
    TriObject* mesh = hostsim::MakeTriObject(3, {{0, 1, 2, 0}, {0, 1, 2, 1}, {0, 1, 2, 2}, {0, 1, 2, 3}});
    const int nameGroups = size.objects / 10 > 0 ? size.objects / 10 : 1;
    for (int i = 0; i < size.objects; ++i) {
        INode* node = hostsim::MakeNode(Numbered(L"Chair", i % nameGroups).c_str());
        hostsim::SetObjectRef(node, mesh);
        hostsim::SetMtl(node, materials[static_cast<size_t>(i % size.materials)]);
        hostsim::SetObjectTM(node, hostsim::Translation(static_cast<float>(i), 0, 0));
    }
    for (int i = 0; i < size.objects / 100; ++i) {
        INode* light = hostsim::MakeNode(Numbered(L"Lamp", i).c_str());
        hostsim::SetObjectRef(light, hostsim::MakeGeneralLight(L"Omnilight", Class_ID(OMNI_LIGHT_CLASS_ID, 0),
                                                               {true, Color(1, 1, 1), 1, 0, 40, 43, 45}));
        INode* camera = hostsim::MakeNode(Numbered(L"Camera", i).c_str());
        hostsim::SetObjectRef(camera, hostsim::MakeCamera(L"Freecamera", nullptr));
    }
}

struct PackageTimes {
    double writer;  // WriteScenePackageJson
    double direct;  // the same bytes written with one stream write
    size_t bytes;
    bool ok;  // every run wrote its package: only then do the times mean anything
};

const char kPackageTag[] = "PACKAGE";

// Each run gets a freshly built scene, as an export does.
PackageTimes Measure(const PackageBenchSize& size, const std::filesystem::path& folder)
{
    const std::wstring package = (folder / L"1.json").wstring();
    PackageTimes times{};
    times.ok = true;
    const int runs = 3;
    for (int run = 0; run < runs; ++run) {
        BuildScene(size);
        // The stand-in's records of every call grow with the scene and would be
        // timed as the writer's: the plug-in's own time is what must scale.
        hostsim::SetCallRecordsOff(true);
        ScenePackageResult result;
        const double seconds = FastestSeconds([&package, &result] { result = WriteScenePackageJson(package); }, 1);
        if (!result.ok) {
            std::ifstream log(std::filesystem::path(folder / L"1.log"), std::ios::binary);
            std::string line, last;
            while (std::getline(log, line))
                last = line;
            std::printf("  package not written at N = %d: %s\n", size.objects, last.c_str());
            times.ok = false;
        }
        if (run == 0 || seconds < times.writer)
            times.writer = seconds;
    }
    std::ifstream in(std::filesystem::path(package), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    times.bytes = bytes.size();
    const std::filesystem::path copy = folder / L"direct.json";
    times.direct = FastestSeconds([&copy, &bytes] {
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    });
    return times;
}

}  // namespace

int RunPackageScenario(const PackageBenchSize& size)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zv_package_bench_" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    const PackageTimes times = Measure(size, folder);
    std::filesystem::remove_all(folder);
    hostsim::Reset();
    // A writer time below 0 tells the parent that the package was not written.
    std::printf("%s %.6f %.6f %.0f\n", kPackageTag, times.ok ? times.writer * 1000 : -1.0, times.direct * 1000,
                static_cast<double>(times.bytes));
    return times.ok ? 0 : 1;
}

void RunPackageBench(const PackageBenchSize& size)
{
    std::printf("WriteScenePackageJson: N = %d objects, M = %d materials, %d maps, %d lights, %d cameras "
                "(call records off; each size the fastest of three processes of its own)\n",
                size.objects, size.materials, size.maps, size.objects / 100, size.objects / 100);
    const auto timed = [](const PackageBenchSize& at, const char* label) {
        return FastestChildFigures(L"--package " + std::to_wstring(at.objects) + L" " + std::to_wstring(at.materials) +
                                       L" " + std::to_wstring(at.maps),
                                   kPackageTag, 3, label);
    };
    // Figures: writer ms, direct write ms, package bytes.
    const std::vector<double> base = timed(size, "N");
    if (base.empty())
        return;
    // No target: the writer builds the document from the host's answers, the
    // direct write only copies its bytes.
    std::printf("  package %.1f MB: writer %.1f ms; for information, no target: a direct write of its bytes %.1f ms, "
                "writer / direct = %.2f\n",
                base[2] / 1e6, base[0], base[1], base[0] / base[1]);
    const std::vector<double> large = timed({size.objects * 10, size.materials * 10, size.maps * 10}, "10N");
    if (large.empty())
        return;
    std::printf("  10N (%.1f MB): writer %.1f ms; for information, no target: a direct write %.1f ms, "
                "writer / direct = %.2f\n",
                large[2] / 1e6, large[0], large[1], large[0] / large[1]);
    // Linear in the scene, with a fifth for noise.
    const double ratio = large[0] / base[0];
    std::printf("  time(10N)/time(N) = %.2f; target <= 12: %s\n", ratio, Verdict(ratio <= 12));
}

}  // namespace zv
