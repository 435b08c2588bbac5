// Reads a node's motion from the host: its transform at given times as samples
// in metres, and a camera's field of view per frame.
#pragma once

#include "scene/anim_decompose.h"

#include <max.h>

#include <cstdint>
#include <vector>

namespace zv {

enum class AnimNodeKind { Mesh, Camera, Light };

// Rows 0, 1 and 2 widened to double, then the translation widened and times `scale`.
AnimSample MatrixToSample(const Matrix3& tm, double scale);

// A mesh moves with its pivot (node transform); cameras and lights with their
// object transform, which includes the object offset.
AnimSample SampleNodeAt(INode* node, AnimNodeKind kind, TimeValue t, double metresPerUnit);

// The field of view in radians at each frame, or nothing when at some frame the
// node no longer evaluates to a camera.
std::vector<double> SampleCameraFov(INode* node, const std::vector<std::int32_t>& frames, int ticksPerFrame);

}  // namespace zv
