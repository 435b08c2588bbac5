// The scene package's "cameras" array: one record per camera in the scene,
// with its placement, lens and the physical-camera settings its class has.
#pragma once

#include "scene/export_log.h"

#include <max.h>

#include <string>

namespace zv {

// Empty when the scene has no camera; else text beginning ",\n" that the
// package writer inserts after the lights. Logs each camera and the count.
std::wstring CollectCamerasJson(ExportLog& log);

// A float, integer or boolean parameter as a double (a percent fraction as
// read); false, with `value` untouched, for any other kind or no parameter.
bool ReadParamAsDouble(Animatable* camera, const wchar_t* name, double& value);
// `which`: CAM_HITHER_CLIP (1) or CAM_YON_CLIP (2).
float GetCameraClipDistance(CameraObject* camera, TimeValue t, int which);
float GetCameraTargetDistance(CameraObject* camera, TimeValue t);

}  // namespace zv
