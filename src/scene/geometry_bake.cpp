/*
 * Runs the geometry bake script, letting the host show any script error.
 */
#include "scene/geometry_bake.h"

#include "hostparams/maxscript_run.h"
#include "scene/prep_scripts.h"

namespace zv {

void RunBakeGeometryScript() { RunMaxScriptForEffect(BakeGeometryScript(), ScriptErrors::Shown); }

}  // namespace zv
