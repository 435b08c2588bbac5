// Removes the temporary spline copies of an export however the export ends.
#pragma once

#include <cstdint>

namespace zv {

// Holds the answer of RunSplineBakeScript. Restore() removes the copies now
// (when SplineRestoreNeeded says so) and disarms the guard; a guard still
// armed when destroyed (an exception left the export) removes them then.
// Restore() never throws: it answers false when the restore script failed
// twice (the copies may still be there); a later call does nothing and
// answers true.
class SplineCopiesGuard {
public:
    explicit SplineCopiesGuard(int32_t copyCount) : copyCount_(copyCount) {}
    ~SplineCopiesGuard();
    SplineCopiesGuard(const SplineCopiesGuard&) = delete;
    SplineCopiesGuard& operator=(const SplineCopiesGuard&) = delete;

    bool Restore();
    int32_t CopyCount() const { return copyCount_; }

private:
    int32_t copyCount_;
    bool armed_ = true;
};

}  // namespace zv
