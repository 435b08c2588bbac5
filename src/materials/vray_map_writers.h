// Class writers for the V-Ray texture maps.
#pragma once

#include "json/json_text.h"
#include <max.h>

namespace zv {

// Each takes a host map and returns its parameters as ordered JSON members; the bitmap and
// multi-sub writers add members beyond their row tables.
JsonMemberList CollectVRayBitmapParams(Animatable* map);
JsonMemberList CollectVRayColorParams(Animatable* map);
JsonMemberList CollectVRayCompTexParams(Animatable* map);
JsonMemberList CollectVRayDirtParams(Animatable* map);
JsonMemberList CollectVRayEdgesTexParams(Animatable* map);
JsonMemberList CollectVRayMultiSubTexParams(Animatable* map);
JsonMemberList CollectVRayNormalMapParams(Animatable* map);
JsonMemberList CollectVRaySkyParams(Animatable* map);

}  // namespace zv
