// Optional conversion of the scene's V-Ray materials to Corona materials,
// through the Corona renderer's own converter script.
#pragma once

#include <cstdint>
#include <string>

namespace zv {

struct VRayConvertResult {
    bool attempted = false;  // the script ran and gave an answer other than "NONE"
    bool converted = false;  // the answer began with "CONVERTED:"
    int32_t count = 0;       // objects handed to the converter; -1 when the answer's number is unreadable
    std::wstring message;    // the failure to show; empty when there is none
};

// Runs only when ZENTROVA_VRAY_CONVERT holds 1 to 7 characters, the first one
// "1". A conversion that is off, finds no V-Ray material or gives no answer is
// not attempted; the changed materials stay in the scene.
VRayConvertResult ConvertVRayMaterialsToCorona();

}  // namespace zv
