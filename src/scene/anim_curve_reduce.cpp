/*
 * Reduces a sampled curve to keys by subdivision: ComputeSlopes fixes one slope per sample, then
 * ReduceCurve starts from the two end samples and keeps splitting a segment at the sample its
 * Hermite curve misses most, until every sample lies within tolerance. Kept keys reuse the sample
 * slopes, so a key's slope never changes as others are added.
 */
#include "scene/anim_curve_reduce.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace zv {

namespace {

double Slope(const std::vector<std::int32_t>& f, const std::vector<double>& v, std::size_t from, std::size_t to)
{
    // Needs distinct frames; with frames 0 and 2 and values 1 and 5 the slope is 2 per frame.
    return (v[to] - v[from]) / static_cast<double>(f[to] - f[from]);
}

// The Hermite curve between keys lo and hi at parameter t, with span D in frames.
double Hermite(double t, double D, double vlo, double mlo, double vhi, double mhi)
{
    const double t2 = t * t;
    const double t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * vlo + (t3 - 2 * t2 + t) * D * mlo + (3 * t2 - 2 * t3) * vhi + (t3 - t2) * D * mhi;
}

}  // namespace

std::vector<double> ComputeSlopes(const std::vector<std::int32_t>& frames, const std::vector<double>& values)
{
    const std::size_t n = values.size();
    std::vector<double> slopes(n, 0.0);
    if (n < 2)
        return slopes;
    slopes[0] = Slope(frames, values, 0, 1);
    slopes[n - 1] = Slope(frames, values, n - 2, n - 1);
    for (std::size_t i = 1; i + 1 < n; ++i)
        slopes[i] = Slope(frames, values, i - 1, i + 1);
    return slopes;
}

std::vector<CurveKey> ReduceCurve(const std::vector<std::int32_t>& frames, const std::vector<double>& values,
                                  double tolerance)
{
    const std::size_t n = values.size();
    if (n == 0)
        return {};
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    // A curve whose whole range fits the tolerance, e.g. values 0 to 0.5 with tolerance 1, becomes
    // one flat key; a flat curve with zero tolerance also stops here, before the division below.
    if (tolerance >= *highest - *lowest)
        return {CurveKey{frames[0], values[0], 0.0}};

    const std::vector<double> slopes = ComputeSlopes(frames, values);
    std::vector<char> isKey(n, 0);
    isKey[0] = isKey[n - 1] = 1;
    // Split the segment at its worst sample until every sample fits; the last
    // segment pushed is taken first.
    std::vector<std::pair<std::size_t, std::size_t>> stack{{0, n - 1}};
    while (!stack.empty()) {
        const auto [lo, hi] = stack.back();
        stack.pop_back();
        // Adjacent keys leave no sample in between to test.
        if (hi - lo < 2)
            continue;
        const double span = static_cast<double>(frames[hi] - frames[lo]);
        double worst = 1.0;  // only an error above the tolerance counts; NaN never does
        std::size_t split = 0;
        for (std::size_t j = lo + 1; j < hi; ++j) {
            // t runs from 0 at key lo to 1 at key hi.
            const double t = static_cast<double>(frames[j] - frames[lo]) / span;
            const double h = Hermite(t, span, values[lo], slopes[lo], values[hi], slopes[hi]);
            const double error = std::fabs(h - values[j]) / tolerance;
            if (error > worst) {
                worst = error;
                split = j;
            }
        }
        // Split 0 can never be an inner sample, since j starts above lo; it marks a segment that
        // already fits.
        if (split == 0)
            continue;
        isKey[split] = 1;
        stack.push_back({lo, split});
        stack.push_back({split, hi});
    }

    std::vector<CurveKey> keys;
    for (std::size_t k = 0; k < n; ++k)
        if (isKey[k])
            keys.push_back({frames[k], values[k], slopes[k]});
    return keys;
}

}  // namespace zv
