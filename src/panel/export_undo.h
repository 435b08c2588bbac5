// The temporary scene and panel changes of one Export && Send, undone in one
// fixed order on every exit: material names, the button, the scene time, the
// spline copies last.
#pragma once

#include "scene/material_name_dedup.h"
#include "scene/scoped_time_at_zero.h"
#include "scene/spline_copies_guard.h"

#include <windows.h>

#include <optional>
#include <vector>

namespace zv {

class ExportUndo {
public:
    explicit ExportUndo(HWND panel) : panel_(panel) {}
    ExportUndo(const ExportUndo&) = delete;
    ExportUndo& operator=(const ExportUndo&) = delete;

    void DisableButton();
    // Runs the spline bake and keeps its answer.
    void BakeSplines();
    void KeepNames(std::vector<MtlRestoreEntry> names);
    void HoldTimeAtZero();

    // Each undo step runs once: a later call does nothing.
    void RestoreNames();
    void EnableButton();
    // Every step still due, in order. A step that throws does not stop the
    // later ones; the first exception is passed on after the last step.
    void UndoAll();

private:
    HWND panel_;
    bool buttonDisabled_ = false;
    std::vector<MtlRestoreEntry> names_;
    std::optional<ScopedTimeAtZero> time_;
    std::optional<SplineCopiesGuard> splines_;
};

}  // namespace zv
