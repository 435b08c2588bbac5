// animation.json: every node whose transform (or, for a camera, field of view)
// changes over the animation range, as sparse curves the FBX does not carry.
#pragma once

#include "scene/export_log.h"

#include <cstdint>
#include <string>

namespace zv {

struct AnimExportResult {
    std::int32_t nodesWritten = 0;
    std::int32_t keysWritten = 0;  // location, rotation and scale keys; lens keys not counted
    bool written = false;          // the file was opened, written and closed without error
    std::wstring message;          // "cannot write <path>" when the file cannot be opened
};

// Samples the scene at every whole frame of the animation range and writes
// <jobFolder>\animation.json when anything moves. Appends exactly one line to
// `log`; throws nothing. The scene is only read.
AnimExportResult WriteAnimationJson(const std::wstring& jobFolder, ExportLog& log);

}  // namespace zv
