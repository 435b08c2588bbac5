// animation.json for N nodes on smooth paths over F frames. Each node makes the
// same motion whatever F is (one loop over the range), so more frames sample it
// more finely, as a longer range at the same frame rate would.
#include "bench.h"

#include "scene/animation_json.h"

#include <hostsim/hostsim.h>
#include <hostsim/scene.h>
#include <hostsim/units.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace zv {

namespace {

const int kTicksPerFrame = 160;

Matrix3 PathAt(int node, double u)
{
    const double a = 6.283185307179586 * u + node * 0.37;
    const double c = std::cos(a), s = std::sin(a);
    const float grow = static_cast<float>(1 + 0.2 * std::sin(a));
    return Matrix3(Point3(static_cast<float>(c) * grow, static_cast<float>(s) * grow, 0),
                   Point3(static_cast<float>(-s), static_cast<float>(c), 0), Point3(0, 0, 1),
                   Point3(static_cast<float>(3 * c), static_cast<float>(2 * s), static_cast<float>(u * 5 + node)));
}

double Seconds(int nodes, int frames)
{
    hostsim::Reset();
    hostsim::SetSystemUnit(UNITS_METERS, 1);
    hostsim::Core().ticksPerFrame = kTicksPerFrame;
    hostsim::Core().animRange = Interval(0, (frames - 1) * kTicksPerFrame);
    for (int i = 0; i < nodes; ++i) {
        INode* node = hostsim::MakeNode((L"Node" + std::to_wstring(i)).c_str());
        hostsim::SetObjectRef(node, hostsim::MakeObject(L"Box", GEOMOBJECT_CLASS_ID));
        hostsim::SetNodeTM(node, [i, frames](TimeValue t) {
            return PathAt(i, static_cast<double>(t) / kTicksPerFrame / (frames - 1));
        });
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "zv_anim_bench";
    std::filesystem::create_directories(folder);
    const double seconds = FastestSeconds([&folder] {
        ExportLog log;
        WriteAnimationJson(folder.wstring(), log);
    });
    std::filesystem::remove_all(folder);
    return seconds;
}

}  // namespace

std::vector<ScalingBench> AnimationBenches()
{
    return {
        // Linear in both, with a fifth for noise.
        {"WriteAnimationJson, nodes (100 frames)", 20, 12, [](int n) { return Seconds(n, 100); }},
        {"WriteAnimationJson, frames (20 nodes)", 100, 12, [](int f) { return Seconds(20, f); }},
    };
}

}  // namespace zv
