// Test-facing builders of cameras and the record of their lens reads.
#pragma once

#include "hostsim.h"

namespace hostsim {

// A camera object whose field of view (radians) follows `fovAt`. Nodes that
// should evaluate to a camera must reference one made here (or a class derived
// from CameraObject): plug-in code casts by super class.
HOSTAPI CameraObject* MakeCamera(const wchar_t* className, std::function<float(TimeValue)> fovAt);

// Each GetFOV call: its time and the validity interval it was given.
struct FovRead {
    TimeValue t;
    Interval valid;
};
HOSTAPI const std::vector<FovRead>& FovReads(CameraObject* camera);

// What the camera interface answers besides the field of view.
struct CameraLens {
    bool ortho = false;
    float targetDistance = 160.0f;  // the host's default for a new camera
    bool manualClip = false;
    float nearClip = 1.0f;    // CAM_HITHER_CLIP
    float farClip = 1000.0f;  // CAM_YON_CLIP
};
HOSTAPI void SetCameraLens(CameraObject* camera, const CameraLens& lens);

// Each GetTDist (which 0) and GetClipDist call: its time, plane and interval.
struct LensRead {
    TimeValue t;
    int which;
    Interval valid;
};
HOSTAPI const std::vector<LensRead>& LensReads(CameraObject* camera);

}  // namespace hostsim
