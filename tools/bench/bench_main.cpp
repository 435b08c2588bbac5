// Prints, for each benchmark, time(10 x size) / time(size) from one run.
#include "bench.h"

#include <chrono>
#include <cstdio>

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

int main()
{
    std::vector<zv::ScalingBench> benches = zv::AnimationBenches();
    for (const zv::ScalingBench& bench : benches) {
        const double small = bench.secondsAt(bench.baseSize);
        const double large = bench.secondsAt(bench.baseSize * 10);
        std::printf("%-40s time(10x)/time(x) = %5.2f   (x = %d: %.1f ms, 10x: %.1f ms)\n", bench.what, large / small,
                    bench.baseSize, small * 1000, large * 1000);
    }
    return 0;
}
