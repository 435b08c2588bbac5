#include "panel/export_undo.h"

#include "panel/modal_seams.h"
#include "panel/panel_messages.h"
#include "resources/resource_ids.h"
#include "scene/package_geometry.h"
#include "scene/spline_copies.h"

#include <cwchar>
#include <exception>
#include <utility>

namespace zv {

void ExportUndo::DisableButton()
{
    buttonDisabled_ = true;
    EnableWindow(GetDlgItem(panel_, IDC_EXPORT_SEND), FALSE);
}

void ExportUndo::BakeSplines() { splines_.emplace(RunSplineBakeScript()); }

void ExportUndo::RenameMaterials() { DeduplicateMaterialNames(materialNames_); }

// The package writer would rename duplicate object names only after the FBX
// is written; done first, the FBX, animation.json and 1.json agree. The lines
// it logs go into the package's log, where the user looks for them.
ExportLog ExportUndo::RenameDuplicateObjects()
{
    ExportLog lines;
    if (Interface* core = GetCOREInterface())
        MakeObjectNamesUnique(CollectPackageGeometryNodes(core->GetTime()), lines, objectNames_);
    return lines;
}

void ExportUndo::HoldTimeAtZero() { time_.emplace(); }

void ExportUndo::WritingPackage(const std::wstring& path)
{
    // Whatever was there before was not written by this run.
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        packagePath_ = path;
}

void ExportUndo::KeepObjectNames() { objectNames_.clear(); }

void ExportUndo::RestoreNames()
{
    // The lists are taken first, so a second call, or one after a throw, restores nothing.
    // An entry not put back is one whose object is gone, or one that failed
    // twice: the user hears of both.
    if (RestoreMaterialNames(std::exchange(materialNames_, {})) != 0)
        stayed_.materialNames = true;
    if (RestoreObjectNames(std::exchange(objectNames_, {})) != 0)
        stayed_.objectNames = true;
}

void ExportUndo::EnableButton() noexcept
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
    step([this] {
        if (!packagePath_.empty())
            DeleteFileW(std::exchange(packagePath_, {}).c_str());
    });
    step([this] { RestoreNames(); });
    step([this] { EnableButton(); });
    step([this] {
        if (time_ && !time_->Restore())
            stayed_.time = true;
        time_.reset();
    });
    step([this] {
        if (splines_ && !splines_->Restore())
            stayed_.splines = true;
    });
    if (first)
        std::rethrow_exception(first);
}

namespace {

const wchar_t kLeftChangedHead[] = L"The export could not put everything back as it was:";
const wchar_t kLeftChangedFoot[] = L"\n\nCheck the scene before you save it.";

// One line per undo step that can fail, in the order the steps run.
const struct {
    bool ExportUndo::WhatStayedChanged::*changed;
    const wchar_t* line;
} kLeftChangedLines[] = {
    {&ExportUndo::WhatStayedChanged::materialNames,
     L"\n  - some materials still have the unique names the export gave them"},
    {&ExportUndo::WhatStayedChanged::objectNames,
     L"\n  - some objects still have the unique names the export gave them"},
    {&ExportUndo::WhatStayedChanged::time, L"\n  - the scene time is still at 0"},
    {&ExportUndo::WhatStayedChanged::fbxAnimation, L"\n  - the FBX exporter's Animation option is still off"},
    {&ExportUndo::WhatStayedChanged::splines,
     L"\n  - temporary mesh copies of splines may still be in the scene, and the splines renamed with "
     L"\"_qxSplineSrc\" at the end"},
};

}  // namespace

void ExportUndo::PrepareWarning()
{
    size_t longest = std::wcslen(kLeftChangedHead) + std::wcslen(kLeftChangedFoot);
    for (const auto& row : kLeftChangedLines)
        longest += std::wcslen(row.line);
    warningCaption_ = kPanelCaption;
    warning_.reserve(longest);
}

void ExportUndo::WarnOfWhatStayedChanged() noexcept
{
    stayed_.fbxAnimation = !fbxAnimationRestored_;
    bool any = false;
    for (const auto& row : kLeftChangedLines)
        any = any || stayed_.*row.changed;
    if (!any)
        return;
    try {
        // Within the room made before the export changed anything: no memory
        // is needed here, however short it has run since.
        warning_ = kLeftChangedHead;
        for (const auto& row : kLeftChangedLines)
            if (stayed_.*row.changed)
                warning_ += row.line;
        warning_ += kLeftChangedFoot;
        ShowMessageBox(panel_, warning_, warningCaption_, MB_OK | MB_ICONWARNING);
    } catch (...) {
        // No room was made (the export stopped before), and no memory now.
    }
}

}  // namespace zv
