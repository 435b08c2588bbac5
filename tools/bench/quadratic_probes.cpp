// Steps that must stay linear (or n log n) in what they handle, timed at K
// and 16K: a map with K sub-maps in one package, and the material-name
// de-duplication over K distinct names.
#include "bench.h"

#include "scene/material_name_dedup.h"
#include "scene/scene_package.h"

#include <hostsim/call_records.h>
#include <hostsim/hostsim.h>
#include <hostsim/scene.h>
#include <hostsim/trimesh.h>
#include <hostsim/units.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace zv {

namespace {

void MeshNode(const std::wstring& name, TriObject* mesh, Mtl* mtl)
{
    INode* node = hostsim::MakeNode(name.c_str());
    hostsim::SetObjectRef(node, mesh);
    hostsim::SetMtl(node, mtl);
}

TriObject* OneFaceMesh() { return hostsim::MakeTriObject(3, {{0, 1, 2, 0}}); }

// One object whose material holds one layered map with `k` sub-maps, each in
// a slot of its own and held, as a layered map holds them, in a map table
// beside a table of switches.
double SubMapSeconds(int k, const std::wstring& package, int runs)
{
    hostsim::Reset();
    hostsim::SetSystemUnit(UNITS_CENTIMETERS, 1);
    Texmap* parent = hostsim::MakeClass<Texmap>(L"Composite");
    hostsim::SetName(parent, L"Parent");
    std::vector<Texmap*> subs;
    std::vector<std::wstring> slots;
    for (int i = 0; i < k; ++i) {
        Texmap* sub = hostsim::MakeClass<Texmap>(L"Noise");
        hostsim::SetName(sub, L"Sub" + std::to_wstring(i));
        hostsim::Block(sub).Float(L"size", 25.0f);
        subs.push_back(sub);
        slots.push_back(L"map" + std::to_wstring(i + 1));
    }
    std::vector<hostsim::Entry> mapList, switches;
    for (Texmap* sub : subs) {
        mapList.push_back(hostsim::R(sub));
        switches.push_back(hostsim::I(1));
    }
    hostsim::Block(parent).Add(L"mapList", TYPE_TEXMAP_TAB, mapList).Add(L"mapEnabled", TYPE_BOOL_TAB, switches);
    hostsim::SetSubTexmaps(parent, subs);
    hostsim::SetSlotNames(parent, slots);
    Mtl* mtl = hostsim::MakeClass<Mtl>(L"VRayMtl");
    hostsim::SetName(mtl, L"Holder");
    hostsim::SetSubTexmaps(mtl, {parent});
    hostsim::SetSlotNames(mtl, {L"Diffuse"});
    MeshNode(L"Box", OneFaceMesh(), mtl);
    hostsim::SetCallRecordsOff(true);
    bool ok = true;
    const double seconds = FastestSeconds([&package, &ok] { ok = WriteScenePackageJson(package).ok; }, runs);
    if (!ok)
        std::printf("  the package with %d sub-maps was not written\n", k);
    return seconds;
}

// `k` objects, each with a material of its own distinct name.
double NameSeconds(int k, int runs)
{
    hostsim::Reset();
    TriObject* mesh = OneFaceMesh();
    for (int i = 0; i < k; ++i) {
        Mtl* mtl = hostsim::MakeClass<Mtl>(L"VRayMtl");
        hostsim::SetName(mtl, L"Material " + std::to_wstring(i));
        MeshNode(L"Box" + std::to_wstring(i), mesh, mtl);
    }
    hostsim::SetCallRecordsOff(true);
    // Each run puts the names back, so that the next one finds them distinct again.
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        std::vector<MtlRestoreEntry> entries;
        const double seconds = FastestSeconds([&entries] { entries = DeduplicateMaterialNames(); }, 1);
        RestoreMaterialNames(entries);
        if (run == 0 || seconds < best)
            best = seconds;
    }
    return best;
}

void PrintProbe(const char* what, int k, double small, double large)
{
    const double ratio = large / small;
    std::printf("  %s: K = %d %.1f ms, 16K = %d %.1f ms, time(16K)/time(K) = %.2f; target <= 20: %s\n", what, k,
                small * 1000, 16 * k, large * 1000, ratio, ratio <= 20 ? "met" : "MISSED");
}

}  // namespace

void RunQuadraticProbes()
{
    std::printf("Quadratic probes (call records off)\n");
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zv_probe_bench";
    std::filesystem::create_directories(folder);
    const std::wstring package = (folder / L"1.json").wstring();
    const int k = 1000;
    // Both sizes the fastest of three runs: a first run also pays for growing
    // the process's heap, which would count against one side only.
    const double subSmall = SubMapSeconds(k, package, 3);
    const double subLarge = SubMapSeconds(16 * k, package, 3);
    PrintProbe("WriteScenePackageJson, one layered map with K sub-maps", k, subSmall, subLarge);
    const double nameSmall = NameSeconds(k, 3);
    const double nameLarge = NameSeconds(16 * k, 3);
    PrintProbe("DeduplicateMaterialNames, K distinct names", k, nameSmall, nameLarge);
    std::filesystem::remove_all(folder);
    hostsim::Reset();
}

}  // namespace zv
