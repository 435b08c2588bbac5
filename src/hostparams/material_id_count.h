// How many face material ids a mesh can tell apart.
#pragma once

#include <max.h>

#include <cstdint>
#include <limits>

namespace zv {

// Face material ids are 16-bit: 65,536 of them. Per-item tables of a map that
// picks its item by face id never need more entries than this, however many
// items the map claims.
constexpr int32_t kMaterialIdCount = std::numeric_limits<MtlID>::max() + 1;

}  // namespace zv
