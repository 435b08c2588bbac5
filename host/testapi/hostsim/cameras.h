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

}  // namespace hostsim
