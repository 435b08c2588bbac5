// One scaling benchmark: the seconds one run of a step takes at a given size.
// A new benchmark adds rows to the table in bench_main.cpp.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zv {

struct ScalingBench {
    const char* what;  // the step and the size that grows
    int baseSize;      // timed at this size and at ten times it
    double maxRatio;   // target: time(10x)/time(x) at most this
    std::function<double(int size)> secondsAt;
};

// "met" or "MISSED", as every line with a target ends.
const char* Verdict(bool met);
// Runs this program again with `arguments` and returns what it printed.
std::string RunChild(const std::wstring& arguments);
// Runs this program with `arguments` three times and returns the `count`
// figures of its line that starts with `tag`, from the child whose first
// figure is least: a process's time varies from one start to the next, while
// the runs inside one agree. Empty (after saying so, with `what`) when a
// child printed no such line or a first figure below 0.
std::vector<double> FastestChildFigures(const std::wstring& arguments, const char* tag, size_t count,
                                        const std::string& what);

// The fastest of `runs` runs of `step`, in seconds (the least disturbed one).
double FastestSeconds(const std::function<void()>& step, int runs = 3);

// WriteAnimationJson as the number of animated nodes grows, and as the frames grow.
std::vector<ScalingBench> AnimationBenches();

// The scene package benchmark's scene: objects, the materials they share and
// the texture maps below those materials; the tenfold run of the default is
// 20,000 objects, 4,000 materials and 10,000 maps.
struct PackageBenchSize {
    int objects = 2000;
    int materials = 400;
    int maps = 1000;
};
// Times WriteScenePackageJson at the size and at ten times it, each size in
// child processes of its own (RunPackageScenario), against its target ratio;
// beside each, a direct write of the same bytes, for information.
void RunPackageBench(const PackageBenchSize& size);
// The child's part: times the package at one size and prints one result line.
int RunPackageScenario(const PackageBenchSize& size);

// A scene of `objects` objects sharing `materials` real-sized materials: each
// a Corona physical material with about 250 parameters, `extraParams` more that
// no writer reads, and five maps. Returns the parameter definitions of one
// material and its maps.
int BuildRealisticScene(int objects, int materials, int extraParams = 0);
// The real-sized scenes at N and 16N objects, materials shared and unique:
// writer time, the plug-in's own time, host reads and script runs, the limit
// of a fast serializer, peak working set, each against its target. Each scene
// runs in a child process (RunRealisticScenario) for its own peak.
void RunRealisticBench(int n);
// Only the scenes with one material per object, N objects: own time against the
// dump, the cost of unwritten parameters, the host's definition reads.
void RunUniqueMaterialBench(int n);
// The child's part: measures one scene and prints one result line.
int RunRealisticScenario(int objects, int materials, bool withRecords, bool withDump, int extraParams);
// Steps that must not grow quadratically, timed at K and 16K, each size in a
// child process of its own (RunProbeScenario).
void RunQuadraticProbes();
// The child's part: times probe `name` at size `k` and prints one result line.
int RunProbeScenario(const std::string& name, int k);

}  // namespace zv
