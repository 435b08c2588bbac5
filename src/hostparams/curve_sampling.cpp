/*
 * Samples a host curve at 33 evenly spaced x values from 0 to 1, at the current scene time. The
 * samples are then tested for departing from the identity line y = x. SampleOutputCurve chains the
 * output-control lookup, the sampling and the test.
 */
#include "hostparams/curve_sampling.h"

#include "hostparams/curve_controls.h"
#include "hostparams/param_access.h"

#include <cmath>

namespace zv {

namespace {

// The step is 1/32, so sample 32 lands exactly on x = 1.
const float kSampleStep = 0.03125f;

float SampleX(std::size_t i) { return static_cast<float>(i) * kSampleStep; }

}  // namespace

std::vector<float> SampleCurve(ICurve* curve)
{
    const TimeValue t = CurrentSceneTime();
    std::vector<float> samples;
    samples.reserve(kCurveSampleCount);
    for (int i = 0; i < kCurveSampleCount; ++i) {
        Interval valid = AllTime();
        samples.push_back(curve->GetValue(t, SampleX(static_cast<std::size_t>(i)), valid, FALSE));
    }
    return samples;
}

bool SamplesLeaveIdentity(const std::vector<float>& samples)
{
    // The tolerance is 1/512. For example, sample 16 reading 0.501 against x = 0.5 stays within it
    // and counts as identity.
    const float tolerance = 0.001953125f;
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (std::fabs(samples[i] - SampleX(i)) > tolerance)  // false for NaN
            return true;
    return false;
}

bool SampleOutputCurve(Animatable* map, int wantedCurves, int curveIndex, std::vector<float>& samples)
{
    ICurveCtl* control = FindOutputCurveControl(map, wantedCurves);
    if (!control || curveIndex < 0 || control->GetNumCurves() <= curveIndex)
        return false;
    ICurve* curve = control->GetControlCurve(curveIndex);
    if (!curve)
        return false;
    samples = SampleCurve(curve);
    return SamplesLeaveIdentity(samples);
}

}  // namespace zv
