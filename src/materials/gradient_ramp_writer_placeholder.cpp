// Placeholder bodies: the class dispatch routes to these writers already, and they
// write no members yet. The real writers replace the bodies, not the routing.
#include "materials/gradient_ramp_writer.h"

namespace zv {

JsonMemberList CollectGradientRampParams(Animatable*)
{
    return {};
}

} // namespace zv
