/*
 * Turns an item's position into a grey by encoding the evenly spaced fraction with the sRGB curve.
 */
#include "scene/vc_grey_levels.h"

#include <cmath>

namespace zv {

float VcGreyLevel(int32_t position, int32_t activeCount)
{
    if (activeCount < 2)
        return 0.0f;
    const float m = static_cast<float>(position) / static_cast<float>(activeCount - 1);
    if (m <= 0.0f)
        return 0.0f;
    if (m >= 1.0f)
        return 1.0f;
    if (m <= 0.0031308f)
        return 12.92f * m;
    // Above the linear toe the curve is a power of 1/2.4; for example, position 1 of 3 gives m =
    // 0.5, encoded to about 0.735.
    return 1.055f * std::pow(m, 0.41666666f) - 0.055f;
}

}  // namespace zv
