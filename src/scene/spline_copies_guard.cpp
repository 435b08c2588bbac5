#include "scene/spline_copies_guard.h"

#include "scene/spline_copies.h"

namespace zv {

// Runs while an exception unwinds: Restore() throws nothing.
SplineCopiesGuard::~SplineCopiesGuard() { Restore(); }

bool SplineCopiesGuard::Restore()
{
    if (!armed_)
        return true;
    armed_ = false;
    if (!SplineRestoreNeeded(copyCount_))
        return true;
    // A second try, since the script is harmless to repeat; a throw counts as a failure.
    const auto restore = [] {
        try {
            return RunSplineRestoreScript();
        } catch (...) {
            return false;
        }
    };
    return restore() || restore();
}

}  // namespace zv
