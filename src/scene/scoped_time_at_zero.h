// Holds the host's scene time at 0 while the scene is exported.
#pragma once

#include <max.h>

namespace zv {

// Sets the time to 0 (without redraw) when it is not 0 already, and puts the
// saved time back when the scope ends, however it ends. Without the host's
// core interface it does nothing.
class ScopedTimeAtZero {
public:
    ScopedTimeAtZero();
    ~ScopedTimeAtZero();
    // Puts the saved time back now (once; later calls and the destructor do
    // nothing). False when the host's time could not be set back. Throws nothing.
    bool Restore() noexcept;
    ScopedTimeAtZero(const ScopedTimeAtZero&) = delete;
    ScopedTimeAtZero& operator=(const ScopedTimeAtZero&) = delete;

private:
    TimeValue savedTime = 0;
    bool active = false;
};

}  // namespace zv
