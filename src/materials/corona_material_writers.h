// Class writers for the Corona materials.
#pragma once

#include "json/json_text.h"
#include <max.h>

namespace zv {

JsonMemberList CollectCoronaMtlParams(Animatable* mtl);
JsonMemberList CollectCoronaBlendMtlParams(Animatable* mtl);
JsonMemberList CollectCoronaLayeredMtlParams(Animatable* mtl);
JsonMemberList CollectCoronaLightMtlParams(Animatable* mtl);
JsonMemberList CollectCoronaRaySwitchMtlParams(Animatable* mtl);
JsonMemberList CollectCoronaSelectMtlParams(Animatable* mtl);
JsonMemberList CollectCoronaShadowCatcherMtlParams(Animatable* mtl);
JsonMemberList CollectCoronaSkinMtlParams(Animatable* mtl);
JsonMemberList CollectCoronaSlicerMtlParams(Animatable* mtl);

// The index of refraction for a specular level; 1 for levels of 0 or less.
float IorFromSpecular(float specular);

}  // namespace zv
