// The temporary scene and panel changes of one Export && Send, undone in one
// fixed order on every exit: material names (and object names while nothing
// relies on them), the button, the scene time, the spline copies last. A
// package written on the way does not outlive the run.
#pragma once

#include "scene/export_log.h"
#include "scene/material_name_dedup.h"
#include "scene/scoped_time_at_zero.h"
#include "scene/spline_copies_guard.h"
#include "scene/unique_object_names.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace zv {

class ExportUndo {
public:
    explicit ExportUndo(HWND panel) : panel_(panel) {}
    ExportUndo(const ExportUndo&) = delete;
    ExportUndo& operator=(const ExportUndo&) = delete;

    // Makes room for the warning of what stayed changed, before anything is
    // changed: by the time it is needed memory may have run short.
    void PrepareWarning();
    void DisableButton();
    // Runs the spline bake and keeps its answer.
    void BakeSplines();
    // Each renaming is kept as it is made, so a failure part-way loses none.
    void RenameMaterials();
    // The exported objects' names made unique; returns the lines telling of it.
    ExportLog RenameDuplicateObjects();
    void HoldTimeAtZero();
    // Where the FBX step tells whether the exporter's animation option came back.
    bool* FbxAnimationRestored() { return &fbxAnimationRestored_; }

    // What could not be put back.
    struct WhatStayedChanged {
        bool materialNames = false;
        bool objectNames = false;
        bool time = false;
        bool fbxAnimation = false;
        bool splines = false;
    };
    // The package is about to be written at `path`: from now on it is removed
    // on every exit (the submission's own removal aside), unless something
    // was at that path already.
    void WritingPackage(const std::wstring& path);
    // The package writer ran: its log tells the user of the object renamings,
    // which now stay.
    void KeepObjectNames();

    // Each undo step runs once: a later call does nothing.
    void RestoreNames();
    void EnableButton() noexcept;
    // Every step still due, in order. A step that throws does not stop the
    // later ones; the first exception is passed on after the last step.
    void UndoAll();
    // One warning box naming what could not be put back; nothing when all was
    // (or when there is no memory left for the box). Throws nothing.
    void WarnOfWhatStayedChanged() noexcept;

private:
    HWND panel_;
    bool buttonDisabled_ = false;
    std::vector<MtlRestoreEntry> materialNames_;
    std::vector<NodeRestoreEntry> objectNames_;
    std::optional<ScopedTimeAtZero> time_;
    std::optional<SplineCopiesGuard> splines_;
    std::wstring packagePath_;
    bool fbxAnimationRestored_ = true;
    WhatStayedChanged stayed_;
    std::wstring warning_;
    std::wstring warningCaption_;
};

}  // namespace zv
