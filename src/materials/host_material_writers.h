// Class writers for the host's own materials.
#pragma once

#include "json/json_text.h"
#include <max.h>

namespace zv {

// Each writer takes one material and returns the members for its class. The morpher writer checks
// the object's superclass and returns nothing for a non-material.
JsonMemberList CollectBlendMtlParams(Animatable* mtl);
// Writes num_layers and a layers array from the host's per-layer tables.
JsonMemberList CollectCompositeMtlParams(Animatable* mtl);
JsonMemberList CollectDoubleSidedMtlParams(Animatable* mtl);
JsonMemberList CollectGltfMtlParams(Animatable* mtl);
JsonMemberList CollectMapToMaterialParams(Animatable* mtl);
JsonMemberList CollectMaterialOutputSelectorParams(Animatable* mtl);
JsonMemberList CollectMaterialSwitcherParams(Animatable* mtl);
JsonMemberList CollectMorpherMtlParams(Animatable* mtl);
JsonMemberList CollectPbrMtlParams(Animatable* mtl);
JsonMemberList CollectPhysicalMtlParams(Animatable* mtl);
JsonMemberList CollectShellMtlParams(Animatable* mtl);
JsonMemberList CollectShellacMtlParams(Animatable* mtl);
JsonMemberList CollectStandardMtlParams(Animatable* mtl);
JsonMemberList CollectTopBottomMtlParams(Animatable* mtl);
JsonMemberList CollectXRefMtlParams(Animatable* mtl);

}  // namespace zv
