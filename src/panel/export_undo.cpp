#include "panel/export_undo.h"

#include "resources/resource_ids.h"
#include "scene/spline_copies.h"

#include <exception>
#include <utility>

namespace zv {

void ExportUndo::DisableButton()
{
    buttonDisabled_ = true;
    EnableWindow(GetDlgItem(panel_, IDC_EXPORT_SEND), FALSE);
}

void ExportUndo::BakeSplines() { splines_.emplace(RunSplineBakeScript()); }

void ExportUndo::KeepNames(std::vector<MtlRestoreEntry> names) { names_ = std::move(names); }

void ExportUndo::HoldTimeAtZero() { time_.emplace(); }

void ExportUndo::RestoreNames()
{
    // The names are taken first, so a second call, or one after a throw, restores nothing.
    RestoreMaterialNames(std::exchange(names_, {}));
}

void ExportUndo::EnableButton()
{
    if (!buttonDisabled_)
        return;
    buttonDisabled_ = false;
    EnableWindow(GetDlgItem(panel_, IDC_EXPORT_SEND), TRUE);
}

void ExportUndo::UndoAll()
{
    std::exception_ptr first;
    const auto step = [&first](auto&& undo) {
        try {
            undo();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    };
    step([this] { RestoreNames(); });
    step([this] { EnableButton(); });
    step([this] { time_.reset(); });
    step([this] {
        if (splines_)
            splines_->Restore();
    });
    if (first)
        std::rethrow_exception(first);
}

}  // namespace zv
