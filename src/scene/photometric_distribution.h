// The distribution of a host photometric light, which only the script engine answers.
#pragma once

#include <max.h>

#include <cstdint>

namespace zv {

// The light's distribution number; -1 when the node has no handle or the
// script gives no integer.
int32_t QueryPhotometricDistribution(INode* node);

}  // namespace zv
