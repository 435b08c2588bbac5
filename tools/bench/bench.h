// One scaling benchmark: the seconds one run of a step takes at a given size.
// A new benchmark adds rows to the table in bench_main.cpp.
#pragma once

#include <functional>
#include <vector>

namespace zv {

struct ScalingBench {
    const char* what;  // the step and the size that grows
    int baseSize;      // timed at this size and at ten times it
    std::function<double(int size)> secondsAt;
};

// The fastest of `runs` runs of `step`, in seconds (the least disturbed one).
double FastestSeconds(const std::function<void()>& step, int runs = 3);

// WriteAnimationJson as the number of animated nodes grows, and as the frames grow.
std::vector<ScalingBench> AnimationBenches();

// The scene package benchmark's scene: objects, the materials they share and
// the texture maps below those materials. The stand-in keeps a record of every
// host call, which holds about 6 GB at 100,000 objects; the default's tenfold
// run (20,000 objects, 4,000 materials, 10,000 maps) stays well below that.
struct PackageBenchSize {
    int objects = 2000;
    int materials = 400;
    int maps = 1000;
};
// Times WriteScenePackageJson against a direct write of its bytes, at the size
// and at ten times it, and prints both ratios.
void RunPackageBench(const PackageBenchSize& size);

}  // namespace zv
