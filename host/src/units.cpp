#include "world.h"

#include "hostsim/units.h"

namespace {

// Metres in one unit of each UNITS_ code, in code order.
const double kMetresPerUnit[MAX_UNIT_TYPES] = {0.0254, 0.3048, 1609.344, 0.001, 0.01, 1.0, 1000.0};

bool IsUnitType(int type) { return type >= 0 && type < MAX_UNIT_TYPES; }

}  // namespace

double GetSystemUnitScale(int type)
{
    if (!IsUnitType(type))
        return -1.0;
    const hostsim::SystemUnit& unit = hostsim::TheWorld().systemUnit;
    return unit.scale * kMetresPerUnit[unit.type] / kMetresPerUnit[type];
}

namespace hostsim {

void SetSystemUnit(int type, double scale)
{
    if (IsUnitType(type))
        TheWorld().systemUnit = {type, scale};
}

}  // namespace hostsim
