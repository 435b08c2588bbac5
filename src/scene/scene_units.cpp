#include "scene/scene_units.h"

#include <max.h>

namespace zv {

float GetSceneUnitScaleMeters()
{
    const float scale = static_cast<float>(GetSystemUnitScale(UNITS_METERS));
    // Written this way round so that a NaN falls back too.
    return scale > 0.0f ? scale : 0.0254f;
}

}  // namespace zv
