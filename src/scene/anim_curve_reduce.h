// Sparse keys for a sampled curve: the fewest keys (with slopes) whose cubic
// Hermite segments reproduce every sample within a tolerance.
#pragma once

#include <cstdint>
#include <vector>

namespace zv {

struct CurveKey {
    std::int32_t frame = 0;
    double value = 0;
    double slope = 0;  // value units per frame
};

// One slope per sample: one-sided differences at the ends, central ones inside.
// Frames are strictly increasing and as many as the values.
std::vector<double> ComputeSlopes(const std::vector<std::int32_t>& frames, const std::vector<double>& values);

// Keys in increasing frame order; a curve that stays within `tolerance` is one
// flat key at the first sample.
std::vector<CurveKey> ReduceCurve(const std::vector<std::int32_t>& frames, const std::vector<double>& values,
                                  double tolerance);

}  // namespace zv
