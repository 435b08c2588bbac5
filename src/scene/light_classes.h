// The light kinds the package knows, and how a light object is recognised.
#pragma once

#include <max.h>

#include <cstdint>

namespace zv {

enum class LightKind : uint8_t {
    None = 0,
    CoronaLight = 1,
    CoronaSun = 2,
    VRayLight = 3,
    VRaySun = 4,
    VRayIES = 5,
    Photometric = 6,
    Standard = 7,
    VRayAmbientLight = 8,
};

// The kind of the node's evaluated object at `t`; None when nothing comes out
// or the class is not one of ours.
LightKind ClassifyLight(INode* node, TimeValue t);
// "StdOmni", "StdSpot" or "StdDirect" for the host's standard lights; null otherwise.
const wchar_t* GetStandardLightClassName(Animatable* object);
// The shape of one of the host's photometric light classes; null for any other class.
const wchar_t* GetPhotometricShapeName(Animatable* object);

}  // namespace zv
