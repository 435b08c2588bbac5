#include "scene/anim_decompose.h"

#include <algorithm>
#include <cmath>

namespace zv {

namespace {

const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;
// A zero-length axis keeps a tiny scale, so dividing by it stays finite.
const double kZeroScale = 1e-12;
const double kShearTolerance = 1e-5;
// Below this |cos(ry)| the X and Z rotations share one axis (gimbal lock).
const double kGimbalCos = 1e-7;

double Dot(const Vector3d& a, const Vector3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vector3d Row(const AnimSample& sample, int row)
{
    return {sample.values[row * 3], sample.values[row * 3 + 1], sample.values[row * 3 + 2]};
}

// Moves `angle` by whole turns next to `previous` (nearest turn, halves to even).
double Unwrap(double angle, double previous)
{
    const double turns = std::nearbyint((previous - angle) / kTwoPi);
    return turns * kTwoPi + angle;
}

// The candidate with each angle moved next to `previous`, and its squared distance.
double MoveNear(Vector3d& candidate, const Vector3d& previous)
{
    double distance = 0;
    for (int i = 0; i < 3; ++i) {
        candidate[i] = Unwrap(candidate[i], previous[i]);
        const double d = candidate[i] - previous[i];
        distance += d * d;
    }
    return distance;
}

}  // namespace

DecomposedSample DecomposeSample(const AnimSample& sample, const std::optional<Vector3d>& previous)
{
    DecomposedSample out;
    out.location = {sample.values[9], sample.values[10], sample.values[11]};

    Vector3d axes[3] = {Row(sample, 0), Row(sample, 1), Row(sample, 2)};
    for (int i = 0; i < 3; ++i) {
        const double length = std::sqrt(Dot(axes[i], axes[i]));
        out.scale[i] = length == 0 ? kZeroScale : length;
    }
    const Vector3d& a = axes[0];
    const Vector3d& b = axes[1];
    const Vector3d& c = axes[2];
    const double det =
        a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
    if (det < 0)
        out.scale[0] = -out.scale[0];  // only the X scale carries a mirror

    for (int i = 0; i < 3; ++i)
        for (double& v : axes[i])
            v /= out.scale[i];
    const Vector3d& n0 = axes[0];
    const Vector3d& n1 = axes[1];
    const Vector3d& n2 = axes[2];
    out.shear = std::fabs(Dot(n0, n1)) > kShearTolerance || std::fabs(Dot(n0, n2)) > kShearTolerance ||
                std::fabs(Dot(n1, n2)) > kShearTolerance;

    // R's columns are the normalised axes: R[r][c] is component r of axis c.
    const double ry = std::asin(std::clamp(-n0[2], -1.0, 1.0));
    double rx = 0;
    double rz = 0;
    if (std::fabs(std::cos(ry)) > kGimbalCos) {
        rx = std::atan2(n1[2], n2[2]);
        rz = std::atan2(n0[1], n0[0]);
    } else {
        rx = std::atan2(-n2[1], n1[1]);
    }

    out.rotation = {rx, ry, rz};
    if (previous) {
        // The same rotation reached the other way round about Y; take whichever
        // lies nearer the previous frame, so curves do not jump by whole turns.
        Vector3d flipped = {rx + kPi, kPi - ry, rz + kPi};
        const double direct = MoveNear(out.rotation, *previous);
        if (MoveNear(flipped, *previous) < direct)
            out.rotation = flipped;
    }
    return out;
}

}  // namespace zv
