// One long operation of the panel at a time. Export && Send runs on the UI
// thread and dispatches messages while it runs, and so may the host while it
// asks to save and opens a downloaded scene; the panel's buttons (even those
// of a panel reopened in the middle) can run inside either. While a BusyScope
// is held, operations that must not overlap it (a second export, opening a
// downloaded scene) check PanelBusy() and do not start.
#pragma once

#include <string>

namespace zv {

enum class BusyWork { Export, SceneLoad };

bool PanelBusy();

// What holds the busy flag; meaningful only while PanelBusy().
BusyWork PanelBusyWith();

// Why an operation does not start, told alike wherever one is refused: what
// holds the panel, then the given advice for when it has finished.
std::wstring BusyRefusalText(const std::wstring& advice);

// Holds the busy flag for that work from construction to destruction when it
// was free; Acquired() says whether it was. Exceptions release it too.
class BusyScope {
public:
    explicit BusyScope(BusyWork work);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    bool Acquired() const { return acquired_; }

private:
    bool acquired_;
};

}  // namespace zv
