// The scene package's "lights" fragment: one record per recognised light, with
// its settings, placement, instance group and IES data.
#pragma once

#include "scene/export_log.h"

#include <string>

namespace zv {

// ",\n  \"lights\": [ ... ]" without a trailing line feed, or empty when the
// scene has no recognised light. Appends one line per light and a summary.
std::wstring CollectLightsJson(ExportLog& log);

}  // namespace zv
