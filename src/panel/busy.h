// One long operation of the panel at a time. Export && Send runs on the UI
// thread and dispatches messages while it runs, so the panel's buttons (even
// those of a panel reopened in the middle) can run inside it. While a
// BusyScope is held, operations that must not overlap it (a second export,
// opening a downloaded scene) check PanelBusy() and do not start.
#pragma once

namespace zv {

bool PanelBusy();

// Holds the busy flag from construction to destruction when it was free;
// Acquired() says whether it was. Exceptions release it too.
class BusyScope {
public:
    BusyScope();
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    bool Acquired() const { return acquired_; }

private:
    bool acquired_;
};

}  // namespace zv
