// The scene package with real-sized materials, N and 16N objects, materials
// shared (N/25) or one per object. Each scene is measured in a child process
// of its own, so that its peak working set is the peak of that scene alone.
#include "bench.h"

#include "scene/scene_package.h"

#include <hostsim/call_records.h>
#include <hostsim/hostsim.h>

#include <nlohmann/json.hpp>

#include <windows.h>

#include <psapi.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace zv {

namespace {

struct ScenarioResult {
    int objects = 0;
    int materials = 0;
    double bytes = 0;
    double ownMs = 0;         // records off
    double writerMs = 0;      // records on; 0 when not run
    double reads = 0;         // parameter reads of the records-on run
    double scripts = 0;       // script runs of the records-on run
    double dumpMs = 0;        // ordered_json::dump(2) and its write; 0 when not run
    double peakMb = 0;        // the process's peak working set after the records-off run
    double writerPeakMb = 0;  // that peak above the working set before the write
    double defReads = 0;      // GetParamDefByIndex calls of the records-on run
    double treeParams = 0;    // parameter definitions of one material and its maps
    int extraParams = 0;      // unwritten parameters added to every material
    bool ok = false;
};

const char kResultTag[] = "RESULT";

double Megabytes(SIZE_T bytes) { return static_cast<double>(bytes) / 1e6; }

PROCESS_MEMORY_COUNTERS Memory()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters;
}

// ordered_json keeps the members in the package's order, so its dump is the
// same document: the time a fast serializer needs, the writer's limit.
double DumpMs(const std::filesystem::path& package, const std::filesystem::path& copy, int runs)
{
    std::ifstream in(package, std::ios::binary);
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(in);
    return 1000 * FastestSeconds(
                      [&document, &copy] {
                          const std::string text = document.dump(2);
                          std::ofstream out(copy, std::ios::binary | std::ios::trunc);
                          out.write(text.data(), static_cast<std::streamsize>(text.size()));
                      },
                      runs);
}

}  // namespace

// One scene in this process: the records-off write first (its peak is the
// one reported), then, when asked, a records-on write on a fresh scene for
// the host's counts and the dump of the package.
int RunRealisticScenario(int objects, int materials, bool withRecords, bool withDump, int extraParams)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zv_realistic_bench_" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    const std::wstring package = (folder / L"1.json").wstring();
    // Every size the fastest of three runs, so that the ratio of two sizes
    // compares like with like: one run of a size varies by a third here.
    const int runs = 3;
    ScenarioResult r;
    r.objects = objects;
    r.materials = materials;
    r.extraParams = extraParams;
    r.ok = true;

    r.treeParams = BuildRealisticScene(objects, materials, extraParams);
    hostsim::SetCallRecordsOff(true);
    const SIZE_T before = Memory().WorkingSetSize;
    r.ownMs = 1000 * FastestSeconds([&package, &r] { r.ok = WriteScenePackageJson(package).ok && r.ok; }, runs);
    const SIZE_T peak = Memory().PeakWorkingSetSize;
    r.peakMb = Megabytes(peak);
    r.writerPeakMb = Megabytes(peak > before ? peak - before : 0);
    std::error_code missing;
    const std::uintmax_t bytes = std::filesystem::file_size(folder / L"1.json", missing);
    r.bytes = missing ? 0 : static_cast<double>(bytes);

    if (withRecords) {
        double best = 0;
        for (int run = 0; run < runs; ++run) {
            BuildRealisticScene(objects, materials, extraParams);
            const double seconds =
                FastestSeconds([&package, &r] { r.ok = WriteScenePackageJson(package).ok && r.ok; }, 1);
            if (run == 0 || seconds < best)
                best = seconds;
            r.reads = static_cast<double>(hostsim::Reads().size());
            r.scripts = static_cast<double>(hostsim::ScriptCalls().size());
            r.defReads = static_cast<double>(hostsim::ParamDefReads().size());
        }
        r.writerMs = 1000 * best;
    }
    hostsim::Reset();
    if (withDump && r.ok)
        r.dumpMs = DumpMs(folder / L"1.json", folder / L"dump.json", runs);
    std::filesystem::remove_all(folder);
    std::printf("%s %d %d %.0f %.3f %.3f %.0f %.0f %.3f %.1f %.1f %.0f %.0f %d %d\n", kResultTag, r.objects,
                r.materials, r.bytes, r.ownMs, r.writerMs, r.reads, r.scripts, r.dumpMs, r.peakMb, r.writerPeakMb,
                r.defReads, r.treeParams, r.extraParams, r.ok ? 1 : 0);
    return r.ok ? 0 : 1;
}

namespace {

ScenarioResult Measure(int objects, int materials, bool withRecords, bool withDump, int extraParams = 0)
{
    const std::string output = RunChild(L"--scenario " + std::to_wstring(objects) + L" " + std::to_wstring(materials) +
                                        L" " + (withRecords ? L"1" : L"0") + L" " + (withDump ? L"1" : L"0") + L" " +
                                        std::to_wstring(extraParams));
    ScenarioResult r;
    const size_t at = output.find(kResultTag);
    int ok = 0;
    if (at == std::string::npos ||
        std::sscanf(output.c_str() + at + sizeof kResultTag, "%d %d %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %d %d",
                    &r.objects, &r.materials, &r.bytes, &r.ownMs, &r.writerMs, &r.reads, &r.scripts, &r.dumpMs,
                    &r.peakMb, &r.writerPeakMb, &r.defReads, &r.treeParams, &r.extraParams, &ok) != 14) {
        std::printf("  %d objects, %d materials: not measured (the child printed: %s)\n", objects, materials,
                    output.c_str());
        return r;
    }
    r.ok = ok != 0;
    if (!r.ok)
        std::printf("  %d objects, %d materials: the package was not written\n", objects, materials);
    return r;
}

// `dumpTarget`: the most the own time may be, in times the dump's.
void PrintScene(const char* label, const ScenarioResult& r, double dumpTarget)
{
    std::printf("  %s: %d objects, %d materials, package %.1f MB\n", label, r.objects, r.materials, r.bytes / 1e6);
    if (r.writerMs > 0)
        std::printf("    writer (call records on) %.1f ms; host reads %.0f (%.1f per object), script runs %.0f "
                    "(%.2f per object)\n",
                    r.writerMs, r.reads, r.reads / r.objects, r.scripts, r.scripts / r.objects);
    std::printf("    plug-in's own time (call records off) %.1f ms = %.1f us per object\n", r.ownMs,
                1000 * r.ownMs / r.objects);
    if (r.dumpMs > 0)
        std::printf("    ordered_json::dump(2) + write %.1f ms; own time / dump = %.2f; target <= %.0f: %s\n", r.dumpMs,
                    r.ownMs / r.dumpMs, dumpTarget, Verdict(r.ownMs <= dumpTarget * r.dumpMs));
    // The target is the write's: the process's peak also holds the stand-in's
    // scene, about 150 KB per material.
    const double limitMb = 3 * r.bytes / 1e6 + 100;
    std::printf("    peak working set %.1f MB, of it the write's own %.1f MB; target for the write <= 3x package + "
                "100 MB = %.1f MB: %s\n",
                r.peakMb, r.writerPeakMb, limitMb, Verdict(r.writerPeakMb <= limitMb));
}

// Unique materials are measured at N only: the stand-in holds every material's
// parameter block, about 150 KB each.
ScenarioResult MeasureUniqueMaterials(int n)
{
    const ScenarioResult unique = Measure(n, n, true, true);
    if (!unique.ok)
        return unique;
    PrintScene("unique materials, N", unique, 2);
    // Each material is read by name afresh; the reads cost one walk of each
    // node's parameters, so parameters that no writer reads cost little.
    const int extra = 250;
    const ScenarioResult padded = Measure(n, n, false, false, extra);
    if (padded.ok) {
        const double grown = padded.ownMs / unique.ownMs;
        std::printf("  unique materials, N, %d more unwritten parameters per material: own time %.1f ms; "
                    "/ without them = %.2f; target <= 1.6: %s\n",
                    extra, padded.ownMs, grown, Verdict(grown <= 1.6));
    }
    // One walk per node: the definitions of a material and its maps, plus the
    // rows read, bound the host's definition reads.
    const double defsPerMaterial = unique.defReads / unique.materials;
    const double rowsPerMaterial = unique.reads / unique.materials;
    const double bound = unique.treeParams + rowsPerMaterial;
    std::printf("    host GetParamDefByIndex calls per material (its node and its maps' nodes) %.1f; its parameters "
                "%.0f + rows read %.1f = %.1f; target at most that: %s\n",
                defsPerMaterial, unique.treeParams, rowsPerMaterial, bound, Verdict(defsPerMaterial <= bound));
    return unique;
}

// Each distinct tree is read from the host once per package, whatever number
// of objects share it: the shared scene's reads per distinct material match the
// unique scene's, where each material has one object. Were they read per
// object, the shared scene's would be its objects per material times as many.
void PrintReadsPerDistinctMaterial(const ScenarioResult& shared, const ScenarioResult& unique)
{
    const double sharedReads = shared.reads / shared.materials;
    const double uniqueReads = unique.reads / unique.materials;
    const double ratio = uniqueReads > 0 ? sharedReads / uniqueReads : 0;
    const double tolerance = 0.1;
    const double objectsEach = static_cast<double>(shared.objects) / shared.materials;
    std::printf("  host reads per distinct material: shared N %.1f (%.0f objects each), unique N %.1f (1 each), "
                "shared / unique = %.2f; target 1 +- %.1f, by distinct material, not by object (that would be %.0f): "
                "%s\n",
                sharedReads, objectsEach, uniqueReads, ratio, tolerance, objectsEach,
                Verdict(ratio >= 1 - tolerance && ratio <= 1 + tolerance));
}

}  // namespace

void RunRealisticBench(int n)
{
    std::printf("WriteScenePackageJson, real-sized materials (Corona physical, 250 parameters, 5 maps), N = %d\n", n);
    const int sharedMaterials = n / 25 > 0 ? n / 25 : 1;
    const ScenarioResult shared = Measure(n, sharedMaterials, true, true);
    if (shared.ok) {
        PrintScene("shared materials, N", shared, 3);
        std::printf("    host reads per distinct material %.1f (judged below, against the unique scene); for "
                    "information, script runs per distinct material %.2f\n",
                    shared.reads / sharedMaterials, shared.scripts / sharedMaterials);
    }
    const ScenarioResult shared16 = Measure(16 * n, 16 * sharedMaterials, false, true);
    if (shared16.ok) {
        PrintScene("shared materials, 16N", shared16, 3);
        if (shared.ok)
            std::printf("    own time(16N)/time(N) = %.2f; target <= 17: %s\n", shared16.ownMs / shared.ownMs,
                        Verdict(shared16.ownMs / shared.ownMs <= 17));
    }
    const ScenarioResult unique = MeasureUniqueMaterials(n);
    if (shared.ok && unique.ok)
        PrintReadsPerDistinctMaterial(shared, unique);
}

void RunUniqueMaterialBench(int n) { MeasureUniqueMaterials(n); }

}  // namespace zv
