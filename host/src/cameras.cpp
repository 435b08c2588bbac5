#include "world.h"

#include "hostsim/cameras.h"

using hostsim::StateOf;

namespace {
// The field of view of a camera made without one: the host's default, 45 degrees.
const float kDefaultFov = 0.785398163f;
}  // namespace

float CameraObject::GetFOV(TimeValue t, Interval& valid)
{
    auto& s = StateOf(this);
    s.fovReads.push_back({t, valid});
    return s.fov ? s.fov(t) : kDefaultFov;
}

namespace hostsim {

CameraObject* MakeCamera(const wchar_t* className, std::function<float(TimeValue)> fovAt)
{
    CameraObject* camera = MakeClass<CameraObject>(className);
    StateOf(camera).fov = std::move(fovAt);
    return camera;
}

const std::vector<FovRead>& FovReads(CameraObject* camera) { return StateOf(camera).fovReads; }

}  // namespace hostsim
