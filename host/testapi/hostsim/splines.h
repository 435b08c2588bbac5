// Test-facing spline shapes and the stand-in's script engine for the spline
// twins: the engine runs the bake and restore snippets (recognised by the
// globals they use) on the stand-in scene, as the host's MAXScript would.
#pragma once

#include "hostsim.h"

namespace hostsim {

// A spline shape (super class shape) whose renderable mesh has `meshFaces`
// faces; `enabledInRenderer` is its render_renderable property.
HOSTAPI Object* MakeSplineShape(const wchar_t* className, int meshFaces, bool enabledInRenderer = true);

// The node's own renderable flag (true until set) and wire colour (0 until set).
HOSTAPI void SetRenderable(INode* node, bool renderable);
HOSTAPI void SetWireColor(INode* node, DWORD color);
HOSTAPI DWORD WireColor(INode* node);
// The node's parent in the scene, null for the root or a node not in the scene.
HOSTAPI INode* ParentOf(INode* node);

// The next spline bake raises a script error right after making `copies`
// twins, so its answer cannot be read (a bake cut short).
HOSTAPI void CutSplineBakeShortAfter(int copies);

}  // namespace hostsim
