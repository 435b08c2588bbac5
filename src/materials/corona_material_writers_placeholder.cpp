// Placeholder bodies: the class dispatch routes to these writers already, and they
// write no members yet. The real writers replace the bodies, not the routing.
#include "materials/corona_material_writers.h"

namespace zv {

JsonMemberList CollectCoronaMtlParams(Animatable*)
{
    return {};
}

JsonMemberList CollectCoronaBlendMtlParams(Animatable*)
{
    return {};
}

JsonMemberList CollectCoronaLayeredMtlParams(Animatable*)
{
    return {};
}

JsonMemberList CollectCoronaLightMtlParams(Animatable*)
{
    return {};
}

JsonMemberList CollectCoronaRaySwitchMtlParams(Animatable*)
{
    return {};
}

JsonMemberList CollectCoronaSelectMtlParams(Animatable*)
{
    return {};
}

JsonMemberList CollectCoronaShadowCatcherMtlParams(Animatable*)
{
    return {};
}

JsonMemberList CollectCoronaSkinMtlParams(Animatable*)
{
    return {};
}

JsonMemberList CollectCoronaSlicerMtlParams(Animatable*)
{
    return {};
}

} // namespace zv
