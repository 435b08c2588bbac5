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

// A destructor may run while an exception unwinds: a host failure here must
// not end the process.
ScopedTimeAtZero::~ScopedTimeAtZero() { Restore(); }

bool ScopedTimeAtZero::Restore() noexcept
{
    if (!active)
        return true;
    active = false;
    // A second try, since setting the time is harmless to repeat and a
    // passing failure (memory running short) may be over by then.
    const auto setBack = [this] {
        try {
            if (Interface* core = GetCOREInterface())
                core->SetTime(savedTime, FALSE);
            return true;
        } catch (...) {
            return false;
        }
    };
    return setBack() || setBack();
}

}  // namespace zv
