// Samples curves of the host's curve controls at fixed points.
#pragma once

#include <max.h>

#include <vector>

namespace zv {

// Samples per curve: x = i / 32 for i = 0..32.
const int kCurveSampleCount = 33;

// The curve's values at x = i / 32, i = 0..32, at the current scene time.
std::vector<float> SampleCurve(ICurve* curve);
// Whether a sample lies more than 1/512 off the identity line; a NaN sample never does.
bool SamplesLeaveIdentity(const std::vector<float>& samples);

// Fills `samples` with the values of curve `curveIndex` of the output's control
// with `wantedCurves` curves, and answers whether the curve moves any sample
// off the identity line by more than 1/512. Answers false and leaves `samples`
// untouched when there is no such curve.
bool SampleOutputCurve(Animatable* map, int wantedCurves, int curveIndex, std::vector<float>& samples);

}  // namespace zv
