// The grey levels that stand for a multi-map's active items in vertex colours.
#pragma once

#include <cstdint>

namespace zv {

// The grey of active position `position` (from 0) among `activeCount` items:
// the sRGB encoding of position / (activeCount - 1), so the renderer's linear
// read gives evenly spaced values; 0 when fewer than two items are active.
float VcGreyLevel(int32_t position, int32_t activeCount);

}  // namespace zv
