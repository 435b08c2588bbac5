#include "scene/spline_copies_guard.h"

#include "scene/spline_copies.h"

namespace zv {

SplineCopiesGuard::~SplineCopiesGuard()
{
    // Runs while an exception unwinds: a failing script call must not end the process.
    try {
        Restore();
    } catch (...) {
    }
}

void SplineCopiesGuard::Restore()
{
    if (!armed_)
        return;
    armed_ = false;
    if (SplineRestoreNeeded(copyCount_))
        RunSplineRestoreScript();
}

}  // namespace zv
