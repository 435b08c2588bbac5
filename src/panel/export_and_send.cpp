#include "panel/export_and_send.h"

#include "json/utf8_decode.h"
#include "panel/balance_check.h"
#include "panel/dialog_text.h"
#include "panel/export_undo.h"
#include "panel/job_name.h"
#include "panel/modal_seams.h"
#include "panel/panel_messages.h"
#include "panel/status_area.h"
#include "resources/resource_ids.h"
#include "scene/animation_json.h"
#include "scene/export_log.h"
#include "scene/fbx_export.h"
#include "scene/geometry_bake.h"
#include "scene/multitexture_vc_bake.h"
#include "scene/scene_package.h"
#include "scene/texture_collection.h"
#include "scene/vray_conversion.h"
#include "service/api_token.h"
#include "service/balance.h"
#include "service/job_submission.h"
#include "service/service_address.h"

#include <max.h>

#include <exception>
#include <string>

namespace zv {

namespace {

const wchar_t kBakeWarning[] =
    L"WARNING!\n\nThe scene geometry will be baked:\n  - Ungroup all groups\n  - Convert to Editable Poly\n  - Reset "
    L"XForm\n  - Convert to Editable Poly again\n\nModifier stacks are collapsed. These operations modify the scene "
    L"and cannot be undone.\nDo not save the scene after export!\n\nContinue?";

void Tell(HWND panel, const std::wstring& text) { ShowMessageBox(panel, text, kPanelCaption, MB_OK); }

// Step 1 to 3: token, balance and folder. False after telling the user why not.
bool ReadyToExport(HWND panel, const std::wstring& token, const std::wstring& exchangeFolder)
{
    if (token.empty()) {
        Tell(panel, L"Invalid token.\nEnter your token from " + ServiceDashboardAddress());
        return false;
    }
    const BalanceInfo balance = QueryBalance(ServiceBaseUrl(), token);
    if (!balance.ok) {
        if (TokenRefused(balance))
            Tell(panel, TokenRefusedText());
        else if (balance.tokenMalformed)
            Tell(panel, kBadTokenText);
        else
            Tell(panel, L"Cannot connect to server:\n" + balance.error);
        return false;
    }
    SetDlgItemTextW(panel, IDC_BALANCE, FormatLimitText(balance).c_str());
    if (exchangeFolder.empty()) {
        Tell(panel, L"Select an Exchange Folder.");
        return false;
    }
    if (GetFileAttributesW(exchangeFolder.c_str()) == INVALID_FILE_ATTRIBUTES) {
        Tell(panel, L"Folder does not exist:\n" + exchangeFolder);
        return false;
    }
    return true;
}

std::wstring TexturesText(const TextureCollectResult& textures)
{
    std::wstring text = L"Textures: " + std::to_wstring(textures.count);
    if (!textures.missing.empty())
        text += L"  (" + std::to_wstring(textures.missing.size()) + L" missing)";
    return text;
}

// What the user is told of the job once it has gone to the service, made
// before it goes: a job the service took is never told as a failed export,
// however short memory is afterwards (the user would send it again, and pay
// twice).
struct SentJobNotice {
    enum class Reached { No, Maybe, Yes };
    Reached reached = Reached::No;
    std::wstring detail;     // "Job: " and the job name
    std::wstring sent;       // the box for a failure after the service took the job
    std::wstring maybeSent;  // the box for a failure after its answer was lost
    std::wstring caption;    // their caption: with memory gone, none could be made at the call

    void Prepare(const std::wstring& jobName)
    {
        caption = kErrorCaption;
        detail = L"Job: " + jobName;
        sent = L"The job was sent: " + jobName + L"\n\nAn unexpected error followed.";
        maybeSent = L"The job may have been received: " + jobName + L"\nCheck the jobs list at " +
                    ServiceDashboardAddress() + L" before sending again.\n\nAn unexpected error followed.";
    }

    // The status line of a failure at this point.
    const wchar_t* FailureLine() const noexcept
    {
        return reached == Reached::Yes     ? L"Job sent. Then an unexpected error."
               : reached == Reached::Maybe ? L"The job may have been received."
                                           : L"Error.";
    }
    // The head of its box; null while nothing went to the service.
    const std::wstring* FailureBox() const noexcept
    {
        return reached == Reached::Yes ? &sent : reached == Reached::Maybe ? &maybeSent : nullptr;
    }
};

void ShowOutcome(HWND panel, const HttpResult& sent, int32_t objectCount, const SentJobNotice& notice)
{
    if (sent.ok) {
        ShowProgress(panel, 100, L"Done  OK  Objects: " + std::to_wstring(objectCount), false);
        SetDlgItemTextW(panel, IDC_DETAIL, notice.detail.c_str());
    } else if (sent.body.find(L"insufficient balance") != std::wstring::npos) {
        ShowProgress(panel, 100, L"Insufficient balance.", false);
        ShowMessageBox(panel, L"Insufficient credits.\nTop up your balance at " + ServiceDashboardAddress(),
                       L"Zentrova Platform - Balance", MB_OK);
    } else {
        const std::wstring code = sent.status > 0 ? L"HTTP " + std::to_wstring(sent.status) : L"no response";
        ShowProgress(panel, 100, L"Send failed (" + code + L").", false);
        // The connection took the whole package but no whole answer came back:
        // the job may exist, and a second send may make a second charge.
        // Whether the service read the package, the plug-in cannot know.
        const std::wstring text = sent.answerLost
                                      ? L"The server's answer did not arrive (" + code + L").\n\n" + sent.body +
                                            L"\n\nThe job may have been received - check the jobs list at " +
                                            ServiceDashboardAddress() + L" before sending again."
                                      : L"The job was NOT accepted by the server (" + code + L").\n\n" + sent.body +
                                            L"\n\nNothing was submitted - check your connection/token and try again.";
        ShowMessageBox(panel, text, L"Zentrova Platform - Send Failed", MB_OK | MB_ICONERROR);
    }
}

// The package goes whatever the answer, also when the submission throws.
HttpResult SubmitAndDelete(HWND panel, const std::wstring& packagePath, const std::wstring& token,
                           const std::wstring& jobName)
{
    HttpResult sent;
    try {
        sent = SubmitJobFile(ServiceBaseUrl(), packagePath, token, jobName, GetBlenderTarget(panel));
    } catch (...) {
        DeleteFileW(packagePath.c_str());
        throw;
    }
    DeleteFileW(packagePath.c_str());
    return sent;
}

// Everything but the final undo, which the caller runs on every exit.
void RunExport(HWND panel, ExportUndo& undo, SentJobNotice& notice)
{
    const std::wstring token = Trim(GetDlgText(panel, IDC_TOKEN));
    const std::wstring exchangeFolder = GetDlgText(panel, IDC_EXCHANGE_FOLDER);
    if (!ReadyToExport(panel, token, exchangeFolder))
        return;

    undo.PrepareWarning();
    undo.DisableButton();
    SetDlgItemTextW(panel, IDC_DETAIL, L"");
    undo.BakeSplines();
    if (IsDlgButtonChecked(panel, IDC_BAKE_GEOMETRY) == BST_CHECKED) {
        if (ShowMessageBox(panel, kBakeWarning, L"Bake Geometry", MB_YESNO | MB_ICONWARNING) != IDYES) {
            undo.EnableButton();
            ShowProgress(panel, 0, L"Ready.", false);
            return;
        }
        RunBakeGeometryScript();
    }

    ShowProgress(panel, 8, L"Preparing job folder...", true);
    const std::wstring jobName = MakeJobId();
    const std::wstring jobFolder = exchangeFolder + L"\\" + jobName;
    // Failures show up later, as a failed FBX export or package write.
    CreateDirectoryW(jobFolder.c_str(), nullptr);
    CreateDirectoryW((jobFolder + L"\\textures").c_str(), nullptr);

    ShowProgress(panel, 12, L"Baking MultiTexture vertex colors...", true);
    BakeMultiTextureVC();

    ShowProgress(panel, 15, L"Checking for V-Ray materials...", true);
    const VRayConvertResult vray = ConvertVRayMaterialsToCorona();
    if (vray.attempted && vray.converted) {
        ShowProgress(panel, 17, L"V-Ray converted: " + std::to_wstring(vray.count) + L" objects", true);
    } else if (vray.attempted && !vray.message.empty()) {
        ShowError(panel, L"V-Ray conversion failed:\n" + vray.message);
        return;
    }

    ShowProgress(panel, 20, L"Deduplicating material names...", true);
    undo.RenameMaterials();
    undo.HoldTimeAtZero();

    ShowProgress(panel, 25, L"Exporting FBX...", true);
    const ExportLog renamingLines = undo.RenameDuplicateObjects();
    std::wstring fbxError;
    if (!ExportSceneFbx(jobFolder + L"\\" + GetSceneName() + L".fbx", fbxError, undo.FbxAnimationRestored())) {
        undo.RestoreNames();
        ShowError(panel, fbxError);
        return;
    }
    ExportLog animationLog;
    WriteAnimationJson(jobFolder, animationLog);

    ShowProgress(panel, 40, L"Collecting textures...", true);
    ShowProgress(panel, 55, TexturesText(CollectTextures(jobFolder)), true);

    ShowProgress(panel, 65, L"Building Package...", true);
    const std::wstring packagePath = jobFolder + L"\\1.json";
    undo.WritingPackage(packagePath);
    const ScenePackageResult package = WriteScenePackageJson(packagePath, renamingLines);
    undo.KeepObjectNames();
    undo.RestoreNames();
    if (!package.ok) {
        ShowError(panel, L"Package export returned failure.");
        return;
    }

    ShowProgress(panel, 78, L"Package ready. Objects: " + std::to_wstring(package.objectCount), true);
    notice.Prepare(jobName);
    ShowProgress(panel, 88, L"Sending to server...", true);
    HttpResult sent = SubmitAndDelete(panel, packagePath, token, jobName);
    // A 2xx status is the service's yes, also when the rest of its answer
    // found no memory here: a submission uses nothing else of it.
    sent.ok = sent.ok || (sent.outOfMemory && sent.status >= 200 && sent.status <= 299);
    notice.reached = sent.ok           ? SentJobNotice::Reached::Yes
                     : sent.answerLost ? SentJobNotice::Reached::Maybe
                                       : SentJobNotice::Reached::No;
    ShowOutcome(panel, sent, package.objectCount, notice);
}

// The last resort of an export that threw, run in the handler: the scene and
// the button first, then a status line that needs no memory, then a box when
// one can be had. Each step on its own, so one failing skips none after it.
// `what` is the error's own text, when it has one. Throws nothing.
void StopUnexpectedly(HWND panel, ExportUndo& undo, const SentJobNotice& notice, const char* what) noexcept
{
    // Every undo step runs, the button's included, whichever of them throws.
    try {
        undo.UndoAll();
    } catch (...) {
    }
    ShowFixedStatus(panel, 100, notice.FailureLine());
    SetDlgItemTextW(panel, IDC_DETAIL, notice.reached == SentJobNotice::Reached::Yes ? notice.detail.c_str() : L"");
    const std::wstring* head = notice.FailureBox();
    try {
        std::wstring text = head ? *head : std::wstring(L"The export stopped after an unexpected error.");
        if (what)
            text += L"\n" + FromUtf8(what);
        ShowMessageBox(panel, text, kErrorCaption, MB_ICONERROR);
        return;
    } catch (...) {
    }
    // No memory for the error's own text: the box without it, made before the job went.
    try {
        if (head)
            ShowMessageBox(panel, *head, notice.caption, MB_ICONERROR);
        else
            ShowFixedStatus(panel, 100, L"Error: the export stopped after an unexpected error.");
    } catch (...) {
    }
}

}  // namespace

void ExportAndSend(HWND panel)
{
    ExportUndo undo(panel);
    SentJobNotice notice;
    try {
        RunExport(panel, undo, notice);
        undo.UndoAll();
    } catch (const std::exception& error) {
        StopUnexpectedly(panel, undo, notice, error.what());
    } catch (...) {
        StopUnexpectedly(panel, undo, notice, nullptr);
    }
    undo.WarnOfWhatStayedChanged();
}

}  // namespace zv
