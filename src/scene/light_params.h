// One collector per light kind: the light's members in a fixed order, the last
// entry always its transform entry. A parameter the light lacks adds nothing;
// a node that evaluates to nothing gives an empty list.
#pragma once

#include "json/json_text.h"
#include <max.h>

namespace zv {

JsonMemberList CollectCoronaLightParams(INode* node, TimeValue t);
JsonMemberList CollectCoronaSunParams(INode* node, TimeValue t);
JsonMemberList CollectVRayLightParams(INode* node, TimeValue t);
JsonMemberList CollectVRaySunParams(INode* node, TimeValue t);
JsonMemberList CollectVRayIesParams(INode* node, TimeValue t);
JsonMemberList CollectPhotometricLightParams(INode* node, TimeValue t);
// From the host's general-light interface; empty for anything but a light.
JsonMemberList CollectStandardLightParams(INode* node, TimeValue t);
JsonMemberList CollectVRayAmbientLightParams(INode* node, TimeValue t);

}  // namespace zv
