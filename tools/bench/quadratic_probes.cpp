// Steps that must stay linear (or n log n) in what they handle, timed at K
// and 16K: a map with K sub-maps in one package, and the material-name
// de-duplication over K distinct names. Each size runs in a child process of
// its own: under Wine the heap's cost per allocation depends on what ran
// before in the process (after a large run a small one reads twice as fast),
// so two sizes in one process are not timed alike.
#include "bench.h"

#include "scene/material_name_dedup.h"
#include "scene/scene_package.h"

#include <hostsim/call_records.h>
#include <hostsim/hostsim.h>
#include <hostsim/scene.h>
#include <hostsim/trimesh.h>
#include <hostsim/units.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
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
double SubMapSeconds(int k, int runs)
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
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zv_probe_bench_" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    const std::wstring package = (folder / L"1.json").wstring();
    bool ok = true;
    const double seconds = FastestSeconds([&package, &ok] { ok = WriteScenePackageJson(package).ok && ok; }, runs);
    std::filesystem::remove_all(folder);
    if (!ok)
        std::printf("the package with %d sub-maps was not written\n", k);
    return ok ? seconds : -1;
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

struct Probe {
    const char* name;  // the child's argument
    const char* what;
    double (*secondsAt)(int k, int runs);  // below 0: the step failed
    double bound;                          // time(16K)/time(K) at most this
    const char* why;                       // the bound's reason, printed with it
};

// A linear step reads 16, a quadratic one 256. Both steps here are linear:
// the layered map asks the host the same calls for every sub-map (3 value
// reads, 1 definition read, 1 script run, at 1K, 16K and 64K alike) and its
// time per sub-map holds from 4K to 64K; the names go into hashed tables. At
// 16K the host's objects and the strings no longer fit in the caches and the
// heap is larger, which costs up to about twice the time per item. The bound
// leaves room for that and stays far below quadratic.
const Probe kProbes[] = {
    {"submaps", "WriteScenePackageJson, one layered map with K sub-maps", SubMapSeconds, 40,
     "linear: the same host calls per sub-map; room for cache and heap"},
    {"names", "DeduplicateMaterialNames, K distinct names", NameSeconds, 40,
     "linear: hashed names; room for cache and heap"},
};

const char kProbeTag[] = "PROBE";

// The probe's time at `k` in milliseconds, the fastest of three children;
// below 0 when it was not measured.
double ChildMs(const Probe& probe, int k)
{
    const std::wstring arguments =
        L"--probe " + std::wstring(probe.name, probe.name + std::strlen(probe.name)) + L" " + std::to_wstring(k);
    const std::vector<double> ms =
        FastestChildFigures(arguments, kProbeTag, 1, std::string(probe.what) + ", K = " + std::to_string(k));
    return ms.empty() ? -1 : ms[0];
}

}  // namespace

int RunProbeScenario(const std::string& name, int k)
{
    for (const Probe& probe : kProbes) {
        if (name != probe.name)
            continue;
        // The fastest of three runs: the least disturbed one.
        const double seconds = probe.secondsAt(k, 3);
        std::printf("%s %.6f\n", kProbeTag, seconds < 0 ? -1.0 : seconds * 1000);
        return seconds < 0 ? 1 : 0;
    }
    return 2;
}

void RunQuadraticProbes()
{
    std::printf("Quadratic probes (call records off; each size the fastest of three processes of its own)\n");
    const int k = 1000;
    for (const Probe& probe : kProbes) {
        const double small = ChildMs(probe, k);
        const double large = small < 0 ? -1 : ChildMs(probe, 16 * k);
        if (large < 0)
            continue;
        const double ratio = large / small;
        std::printf("  %s: K = %d %.1f ms, 16K = %d %.1f ms, time(16K)/time(K) = %.2f; bound <= %.0f (%s): %s\n",
                    probe.what, k, small, 16 * k, large, ratio, probe.bound, probe.why, Verdict(ratio <= probe.bound));
    }
}

}  // namespace zv
