/*
 * Asks the host how many centimetres one system unit spans.
 */
#include "hostparams/unit_scale.h"

#include <max.h>

namespace zv {

float CentimetresPerSystemUnit() { return static_cast<float>(GetSystemUnitScale(UNITS_CENTIMETERS)); }

}  // namespace zv
