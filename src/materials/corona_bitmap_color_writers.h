// Class writers for the Corona bitmap, colour, mapping-randomizer and multi-map
// classes, whose members are computed rather than copied.
#pragma once

#include <json_text.h>
#include <max.h>

JsonMemberList CollectCoronaBitmapParams(Animatable* map);
JsonMemberList CollectCoronaColorParams(Animatable* map);
JsonMemberList CollectCoronaMappingRandomizerParams(Animatable* map);
JsonMemberList CollectCoronaMultiMapParams(Animatable* map);
