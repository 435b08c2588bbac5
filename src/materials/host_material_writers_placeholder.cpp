// Placeholder bodies: the class dispatch routes to these writers already, and they
// write no members yet. The real writers replace the bodies, not the routing.
#include "materials/host_material_writers.h"

namespace zv {

JsonMemberList CollectBlendMtlParams(Animatable*)
{
    return {};
}

JsonMemberList CollectCompositeMtlParams(Animatable*)
{
    return {};
}

JsonMemberList CollectDoubleSidedMtlParams(Animatable*)
{
    return {};
}

JsonMemberList CollectGltfMtlParams(Animatable*)
{
    return {};
}

JsonMemberList CollectMapToMaterialParams(Animatable*)
{
    return {};
}

JsonMemberList CollectMaterialOutputSelectorParams(Animatable*)
{
    return {};
}

JsonMemberList CollectMaterialSwitcherParams(Animatable*)
{
    return {};
}

JsonMemberList CollectMorpherMtlParams(Animatable*)
{
    return {};
}

JsonMemberList CollectPbrMtlParams(Animatable*)
{
    return {};
}

JsonMemberList CollectPhysicalMtlParams(Animatable*)
{
    return {};
}

JsonMemberList CollectShellMtlParams(Animatable*)
{
    return {};
}

JsonMemberList CollectShellacMtlParams(Animatable*)
{
    return {};
}

JsonMemberList CollectStandardMtlParams(Animatable*)
{
    return {};
}

JsonMemberList CollectTopBottomMtlParams(Animatable*)
{
    return {};
}

JsonMemberList CollectXRefMtlParams(Animatable*)
{
    return {};
}

} // namespace zv
