// Class writers for the Corona texture maps whose members are copied from parameters.
#pragma once

#include "json/json_text.h"
#include <max.h>

namespace zv {

JsonMemberList CollectCoronaAoParams(Animatable* map);
JsonMemberList CollectCoronaBumpConverterParams(Animatable* map);
JsonMemberList CollectCoronaBumpTexParams(Animatable* map);
JsonMemberList CollectCoronaColorCorrectParams(Animatable* map);
JsonMemberList CollectCoronaCurvatureParams(Animatable* map);
JsonMemberList CollectCoronaFrontBackParams(Animatable* map);
// Also serves the host's Mix map, which has only some of these parameters.
JsonMemberList CollectCoronaMixParams(Animatable* map);
JsonMemberList CollectCoronaNormalParams(Animatable* map);
JsonMemberList CollectCoronaRoundEdgeParams(Animatable* map);
JsonMemberList CollectCoronaSelectParams(Animatable* map);
JsonMemberList CollectCoronaSkyParams(Animatable* map);
JsonMemberList CollectCoronaTileMapParams(Animatable* map);
JsonMemberList CollectCoronaTonemapControlParams(Animatable* map);
JsonMemberList CollectCoronaTriplanarParams(Animatable* map);
JsonMemberList CollectCoronaWireParams(Animatable* map);

}  // namespace zv
