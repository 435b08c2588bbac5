// Temporary mesh twins of renderable splines, so that the FBX and the scene
// package see them as geometry under the splines' own names.
#pragma once

#include <cstdint>

namespace zv {

// The number of twins made; -1 when the script's answer could not be read.
int32_t RunSplineBakeScript();
// Deletes the twins and gives the splines their names back; harmless when
// nothing was baked, and when run again. True when the script answered that
// it ran ("RESTORED:").
bool RunSplineRestoreScript();
// Whether an export must run the restore after a bake that answered
// `bakeCount`: also after an unreadable answer, since a bake cut short may
// have made twins already.
bool SplineRestoreNeeded(int32_t bakeCount);

}  // namespace zv
