#include "scene/scoped_time_at_zero.h"

namespace zv {

ScopedTimeAtZero::ScopedTimeAtZero()
{
    Interface* core = GetCOREInterface();
    if (!core)
        return;
    savedTime = core->GetTime();
    if (savedTime != 0) {
        core->SetTime(0, FALSE);
        active = true;
    }
}

ScopedTimeAtZero::~ScopedTimeAtZero()
{
    if (!active)
        return;
    // A destructor may run while an exception unwinds: a host failure here
    // must not end the process.
    try {
        if (Interface* core = GetCOREInterface())
            core->SetTime(savedTime, FALSE);
    } catch (...) {
    }
}

}  // namespace zv
