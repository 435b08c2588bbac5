// Stand-in for the host's unit settings.
#pragma once

#include "maxtypes.h"

#define UNITS_INCHES 0
#define UNITS_FEET 1
#define UNITS_MILES 2
#define UNITS_MILLIMETERS 3
#define UNITS_CENTIMETERS 4
#define UNITS_METERS 5
#define UNITS_KILOMETERS 6
#define MAX_UNIT_TYPES 7

// How many units of `type` one system unit holds; -1 for an unknown type.
HOSTAPI double GetSystemUnitScale(int type);
