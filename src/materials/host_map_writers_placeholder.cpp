// Placeholder bodies: the class dispatch routes to these writers already, and they
// write no members yet. The real writers replace the bodies, not the routing.
#include "materials/host_map_writers.h"

namespace zv {

JsonMemberList CollectBitmapTexParams(Animatable*)
{
    return {};
}

JsonMemberList CollectCellularParams(Animatable*)
{
    return {};
}

JsonMemberList CollectCheckerParams(Animatable*)
{
    return {};
}

JsonMemberList CollectColorCorrectionParams(Animatable*)
{
    return {};
}

JsonMemberList CollectColorMapParams(Animatable*)
{
    return {};
}

JsonMemberList CollectCompositeTexParams(Animatable*)
{
    return {};
}

JsonMemberList CollectFalloffParams(Animatable*)
{
    return {};
}

JsonMemberList CollectGradientParams(Animatable*)
{
    return {};
}

JsonMemberList CollectMaskParams(Animatable*)
{
    return {};
}

JsonMemberList CollectMultiTextureParams(Animatable*)
{
    return {};
}

JsonMemberList CollectNoiseParams(Animatable*)
{
    return {};
}

JsonMemberList CollectNormalBumpParams(Animatable*)
{
    return {};
}

JsonMemberList CollectOutputTexParams(Animatable*)
{
    return {};
}

JsonMemberList CollectProceduralTexParams(Animatable*)
{
    return {};
}

JsonMemberList CollectRgbMultiplyParams(Animatable*)
{
    return {};
}

JsonMemberList CollectRgbTintParams(Animatable*)
{
    return {};
}

JsonMemberList CollectScatterColorParams(Animatable*)
{
    return {};
}

} // namespace zv
