// Placeholder bodies: the class dispatch routes to these writers already, and they
// write no members yet. The real writers replace the bodies, not the routing.
#include "gradient_ramp_writer.h"

JsonMemberList CollectGradientRampParams(Animatable*)
{
    return {};
}
