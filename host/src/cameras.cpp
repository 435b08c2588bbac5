/*
 * Answers CameraObject's field-of-view, projection and lens queries from per-camera state that
 * MakeCamera and SetCameraLens fill in. While recording is on, it logs the time and validity
 * interval of each time-based read, so FovReads and LensReads return them in call order.
 */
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
    if (hostsim::RecordingCalls())
        s.fovReads.push_back({t, valid});
    // A camera made with an empty function falls back to kDefaultFov at every time.
    return s.fov ? s.fov(t) : kDefaultFov;
}

BOOL CameraObject::IsOrtho() { return StateOf(this).lens.ortho ? TRUE : FALSE; }

float CameraObject::GetTDist(TimeValue t, Interval& valid)
{
    auto& s = StateOf(this);
    if (hostsim::RecordingCalls())
        s.lensReads.push_back({t, 0, valid});
    return s.lens.targetDistance;
}

int CameraObject::GetManualClip() { return StateOf(this).lens.manualClip ? 1 : 0; }

float CameraObject::GetClipDist(TimeValue t, int which, Interval& valid)
{
    auto& s = StateOf(this);
    if (hostsim::RecordingCalls())
        s.lensReads.push_back({t, which, valid});
    // Any selector other than CAM_HITHER_CLIP returns the far clip.
    return which == CAM_HITHER_CLIP ? s.lens.nearClip : s.lens.farClip;
}

namespace hostsim {

CameraObject* MakeCamera(const wchar_t* className, std::function<float(TimeValue)> fovAt)
{
    CameraObject* camera = MakeClass<CameraObject>(className);
    StateOf(camera).fov = std::move(fovAt);
    return camera;
}

const std::vector<FovRead>& FovReads(CameraObject* camera) { return StateOf(camera, "FovReads").fovReads; }

void SetCameraLens(CameraObject* camera, const CameraLens& lens) { StateOf(camera, "SetCameraLens").lens = lens; }

const std::vector<LensRead>& LensReads(CameraObject* camera) { return StateOf(camera, "LensReads").lensReads; }

}  // namespace hostsim
