// The scene unit in metres, for every length the scene package writes in metres.
#pragma once

namespace zv {

// Metres per scene unit; an inch (0.0254) when the host gives 0 or less.
float GetSceneUnitScaleMeters();

}  // namespace zv
