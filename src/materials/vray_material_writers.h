// Class writers for the V-Ray materials. Map amounts (keys beginning with amt_)
// are written as percentages when the host stores them as fractions.
#pragma once

#include "json/json_text.h"
#include <max.h>

namespace zv {

JsonMemberList CollectVRayMtlParams(Animatable* mtl);
JsonMemberList CollectVRay2SidedMtlParams(Animatable* mtl);
JsonMemberList CollectVRayAlSurfaceMtlParams(Animatable* mtl);
JsonMemberList CollectVRayBlendMtlParams(Animatable* mtl);
JsonMemberList CollectVRayCarPaintMtlParams(Animatable* mtl);
JsonMemberList CollectVRayFastSss2Params(Animatable* mtl);
JsonMemberList CollectVRayLightMtlParams(Animatable* mtl);
JsonMemberList CollectVRayOverrideMtlParams(Animatable* mtl);
JsonMemberList CollectVRayStochasticFlakesMtlParams(Animatable* mtl);

}  // namespace zv
