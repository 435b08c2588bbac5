#include "world.h"

Texmap* Interface::GetEnvironmentMap() { return hostsim::TheWorld().core.environmentMap; }
BOOL Interface::GetUseEnvironmentMap() { return hostsim::TheWorld().core.useEnvironmentMap ? TRUE : FALSE; }
