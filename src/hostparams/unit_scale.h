// The size of the host's system unit in a fixed unit.
#pragma once

namespace zv {

// Centimetres in one system unit, as the host gives it, narrowed to float.
float CentimetresPerSystemUnit();

}  // namespace zv
