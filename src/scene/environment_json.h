// The scene package's "environment" object: background colour, environment
// map, and the Corona renderer's own background when it is the renderer.
#pragma once

#include "scene/export_log.h"

#include <string>

namespace zv {

// Text beginning ",\n" that the package writer inserts after the cameras.
// Logs the environment map (or its absence) and a Corona background map;
// also why a renderer answer that is not numbers was left out.
std::wstring CollectEnvironmentJson(ExportLog& log);

}  // namespace zv
