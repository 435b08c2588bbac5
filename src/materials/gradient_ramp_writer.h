// Class writer for the host's Gradient Ramp map.
#pragma once

#include <json_text.h>
#include <max.h>

JsonMemberList CollectGradientRampParams(Animatable* map);
