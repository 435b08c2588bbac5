// Splits one sampled node transform into location, XYZ Euler rotation and scale,
// keeping the rotation continuous from frame to frame.
#pragma once

#include <array>
#include <optional>

namespace zv {

// A node's transform at one frame: rows 0, 1 and 2 of the 3x3 part (the node's
// local X, Y and Z axes, scale included), then the translation in metres.
struct AnimSample {
    std::array<double, 12> values{};
};

using Vector3d = std::array<double, 3>;

struct DecomposedSample {
    Vector3d location{};
    // Radians about X, Y and Z for the order XYZ: R = Rz * Ry * Rx on column vectors.
    Vector3d rotation{};
    // Lengths of rows 0, 1 and 2; the X scale is negative for a mirrored transform.
    Vector3d scale{};
    // The normalised axes are not mutually perpendicular.
    bool shear = false;
};

// `previous` is the rotation of the previous frame's result; none for the first frame.
DecomposedSample DecomposeSample(const AnimSample& sample, const std::optional<Vector3d>& previous);

}  // namespace zv
