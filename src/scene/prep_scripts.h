// The MAXScript texts of the scene-preparation steps, each one complete and
// fixed. Global names they leave in the script engine start with QX.
#pragma once

namespace zv {

// Remembers the FBX exporter's "Animation" option in QXFbxAnimPrev and switches it off.
const wchar_t* DisableFbxAnimationScript();
// Puts back the option that QXFbxAnimPrev remembers, when it remembers one.
const wchar_t* RestoreFbxAnimationScript();
// Converts the objects with a V-Ray material through the Corona converter.
// Answers "NONE", "CONVERTED:" + object count, or "ERROR:" + reason.
const wchar_t* VRayToCoronaScript();
// Ungroups, then collapses and resets the transform of every geometry object.
const wchar_t* BakeGeometryScript();
// Gives every renderable spline a mesh twin under its name; answers "BAKED:" + count.
const wchar_t* SplineBakeScript();
// Deletes the twins and gives the splines their names back; answers "RESTORED:" + count.
const wchar_t* SplineRestoreScript();

}  // namespace zv
