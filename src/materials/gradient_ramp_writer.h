// Class writer for the host's Gradient Ramp map.
#pragma once

#include "json/json_text.h"
#include <max.h>

namespace zv {

JsonMemberList CollectGradientRampParams(Animatable* map);

}  // namespace zv
