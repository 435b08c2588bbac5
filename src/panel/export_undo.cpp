#include "panel/export_undo.h"

#include "panel/modal_seams.h"
#include "panel/panel_messages.h"
#include "resources/resource_ids.h"
#include "scene/package_geometry.h"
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
        materialNamesRestored_ = false;
    if (RestoreObjectNames(std::exchange(objectNames_, {})) != 0)
        objectNamesRestored_ = false;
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
            timeRestored_ = false;
        time_.reset();
    });
    step([this] {
        if (splines_ && !splines_->Restore())
            splinesRestored_ = false;
    });
    if (first)
        std::rethrow_exception(first);
}

void ExportUndo::WarnOfWhatStayedChanged()
{
    if (fbxAnimationRestored_ && materialNamesRestored_ && objectNamesRestored_ && timeRestored_ && splinesRestored_)
        return;
    try {
        std::wstring text = L"The export could not put everything back as it was:";
        if (!materialNamesRestored_)
            text += L"\n  - some materials still have the unique names the export gave them";
        if (!objectNamesRestored_)
            text += L"\n  - some objects still have the unique names the export gave them";
        if (!timeRestored_)
            text += L"\n  - the scene time is still at 0";
        if (!fbxAnimationRestored_)
            text += L"\n  - the FBX exporter's Animation option is still off";
        if (!splinesRestored_)
            text += L"\n  - temporary mesh copies of splines may still be in the scene, and the splines renamed with "
                    L"\"_qxSplineSrc\" at the end";
        text += L"\n\nCheck the scene before you save it.";
        ShowMessageBox(panel_, text, kPanelCaption, MB_OK | MB_ICONWARNING);
    } catch (...) {
        // Out of memory for the text: nothing more can be told.
    }
}

}  // namespace zv
