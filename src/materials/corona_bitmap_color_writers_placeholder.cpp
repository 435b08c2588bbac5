// Placeholder bodies: the class dispatch routes to these writers already, and they
// write no members yet. The real writers replace the bodies, not the routing.
#include "corona_bitmap_color_writers.h"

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
