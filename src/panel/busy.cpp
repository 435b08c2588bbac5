#include "panel/busy.h"

namespace zv {

namespace {
// UI thread only, like every other datum of the panel.
bool busy = false;
BusyWork holder = BusyWork::Export;
}  // namespace

bool PanelBusy() { return busy; }

BusyWork PanelBusyWith() { return holder; }

std::wstring BusyRefusalText(const std::wstring& advice)
{
    const wchar_t* what = holder == BusyWork::SceneLoad ? L"A scene is being opened." : L"An export is running.";
    return what + (L" " + advice);
}

BusyScope::BusyScope(BusyWork work) : acquired_(!busy)
{
    if (acquired_) {
        busy = true;
        holder = work;
    }
}

BusyScope::~BusyScope()
{
    if (acquired_)
        busy = false;
}

}  // namespace zv
