// Class writers for the Corona bitmap, colour, mapping-randomizer and multi-map
// classes, whose members are computed rather than copied.
#pragma once

#include "json/json_text.h"
#include <max.h>

namespace zv {

JsonMemberList CollectCoronaBitmapParams(Animatable* map);
JsonMemberList CollectCoronaColorParams(Animatable* map);
JsonMemberList CollectCoronaMappingRandomizerParams(Animatable* map);
JsonMemberList CollectCoronaMultiMapParams(Animatable* map);

}  // namespace zv
