// Prints, for each benchmark, time(10 x size) / time(size) from one run.
#include "bench.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zv {

double FastestSeconds(const std::function<void()>& step, int runs)
{
    double best = 0;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (i == 0 || seconds < best)
            best = seconds;
    }
    return best;
}

}  // namespace zv

// Optional: the package benchmark's sizes, "package N M MAPS" (defaults 2000 400 1000).
int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);  // each line shows as soon as it is measured
    std::vector<zv::ScalingBench> benches = zv::AnimationBenches();
    for (const zv::ScalingBench& bench : benches) {
        const double small = bench.secondsAt(bench.baseSize);
        const double large = bench.secondsAt(bench.baseSize * 10);
        std::printf("%-40s time(10x)/time(x) = %5.2f   (x = %d: %.1f ms, 10x: %.1f ms)\n", bench.what, large / small,
                    bench.baseSize, small * 1000, large * 1000);
    }
    zv::PackageBenchSize size;
    const bool sized = argc == 5 && std::string(argv[1]) == "package";
    if (sized) {
        size.objects = std::atoi(argv[2]);
        size.materials = std::atoi(argv[3]);
        size.maps = std::atoi(argv[4]);
    }
    if ((argc > 1 && !sized) || size.objects < 1 || size.materials < 1 || size.maps < 0) {
        std::fprintf(stderr, "usage: zv_bench [package N M MAPS] with N and M at least 1\n");
        return 2;
    }
    zv::RunPackageBench(size);
    return 0;
}
