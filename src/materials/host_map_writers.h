// Class writers for the host's own texture maps and the Forest and RailClone colour maps.
#pragma once

#include "json/json_text.h"
#include <max.h>

namespace zv {

// Each writer takes one map and returns the JSON members for its class. The procedural writer
// serves several map classes with a single table of rows, which holds every name any of them may
// have.
JsonMemberList CollectBitmapTexParams(Animatable* map);
JsonMemberList CollectCellularParams(Animatable* map);
JsonMemberList CollectCheckerParams(Animatable* map);
JsonMemberList CollectColorCorrectionParams(Animatable* map);
JsonMemberList CollectColorMapParams(Animatable* map);
JsonMemberList CollectCompositeTexParams(Animatable* map);
JsonMemberList CollectFalloffParams(Animatable* map);
JsonMemberList CollectGradientParams(Animatable* map);
JsonMemberList CollectMaskParams(Animatable* map);
JsonMemberList CollectMultiTextureParams(Animatable* map);
JsonMemberList CollectNoiseParams(Animatable* map);
JsonMemberList CollectNormalBumpParams(Animatable* map);
JsonMemberList CollectOutputTexParams(Animatable* map);
JsonMemberList CollectProceduralTexParams(Animatable* map);
JsonMemberList CollectRgbMultiplyParams(Animatable* map);
JsonMemberList CollectRgbTintParams(Animatable* map);
JsonMemberList CollectScatterColorParams(Animatable* map);

}  // namespace zv
