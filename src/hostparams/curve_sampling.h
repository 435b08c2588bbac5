// Samples a texture output's colour-map curve at fixed points.
#pragma once

#include <max.h>

#include <vector>

namespace zv {

// Samples per curve: x = i / 32 for i = 0..32.
const int kCurveSampleCount = 33;

// Fills `samples` with the values of curve `curveIndex` of the output's control
// with `wantedCurves` curves, and answers whether the curve moves any sample
// off the identity line by more than 1/512. Answers false and leaves `samples`
// untouched when there is no such curve.
bool SampleOutputCurve(Animatable* map, int wantedCurves, int curveIndex, std::vector<float>& samples);

} // namespace zv
