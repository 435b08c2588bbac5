// Placeholder bodies: the class dispatch routes to these writers already, and they
// write no members yet. The real writers replace the bodies, not the routing.
#include "materials/corona_bitmap_color_writers.h"

namespace zv {

JsonMemberList CollectCoronaBitmapParams(Animatable*)
{
    return {};
}

JsonMemberList CollectCoronaColorParams(Animatable*)
{
    return {};
}

JsonMemberList CollectCoronaMappingRandomizerParams(Animatable*)
{
    return {};
}

JsonMemberList CollectCoronaMultiMapParams(Animatable*)
{
    return {};
}

} // namespace zv
