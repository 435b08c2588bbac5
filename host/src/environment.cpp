/*
 * Reads the environment map, its on/off flag and the background color from the core state, and
 * logs background reads while recording.
 */
#include "world.h"

Texmap* Interface::GetEnvironmentMap() { return hostsim::TheWorld().core.environmentMap; }
BOOL Interface::GetUseEnvironmentMap() { return hostsim::TheWorld().core.useEnvironmentMap ? TRUE : FALSE; }

Point3 Interface::GetBackGround(TimeValue t, Interval& valid)
{
    hostsim::CoreState& core = hostsim::TheWorld().core;
    if (hostsim::RecordingCalls())
        core.backgroundReads.push_back({t, valid});
    return core.background;
}
