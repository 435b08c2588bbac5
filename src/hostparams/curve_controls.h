// Finds the host's curve controls below a texture map: the colour-map curves of
// its output and the falloff map's mix curve.
#pragma once

#include <max.h>

#include <vector>

namespace zv {

bool IsCurveControl(Animatable* anim);

// Texture outputs among the sub-animatables of `anim`, up to `depth` levels
// further down; nested texture maps are not entered, so their outputs never count.
void CollectTextureOutputs(Animatable* anim, int depth, std::vector<Animatable*>& outputs);
// Curve controls among the sub-animatables of `anim`, up to `depth` levels further down.
void CollectCurveControlsDeep(Animatable* anim, int depth, std::vector<ICurveCtl*>& controls);

// The output's curve control with `wantedCurves` curves, or the only one there is.
ICurveCtl* FindOutputCurveControl(Animatable* map, int wantedCurves);
// The "mixCurve" parameter's control, else the first one among the map's direct
// sub-animatables or in reference-target parameters of its parameter blocks.
ICurveCtl* FindMixCurveControl(Animatable* map);

}  // namespace zv
