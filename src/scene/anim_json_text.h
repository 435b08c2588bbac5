// The text of animation.json: its head, one record per moving node, its tail.
#pragma once

#include "scene/anim_curve_reduce.h"
#include "scene/anim_decompose.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zv {

struct AnimNodeRecord {
    std::wstring name;
    const char* kind = "mesh";  // "mesh", "camera" or "light"
    AnimSample rest;
    // location x, y, z, rotation_euler x, y, z, scale x, y, z
    std::array<std::vector<CurveKey>, 9> curves;
    bool shear = false;
    std::vector<CurveKey> lens;  // empty: no lens member
};

// Everything before the first node record: format, frame rate, range, units,
// tolerances and the source (host year and plug-in version of this build).
std::string AnimFileHead(int framesPerSecond, std::int32_t firstFrame, std::int32_t lastFrame);

// One record, starting with a line feed; UTF-8.
std::string AnimNodeRecordText(const AnimNodeRecord& node);

// Closes the nodes array and the file.
std::string AnimFileTail();

}  // namespace zv
