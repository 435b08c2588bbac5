// hostsim.exe: plays the host the way it treats a utility plug-in, with the
// sample scene (tools/samplescene) in the host stand-in. Loads a plug-in file,
// checks its six exports, initialises it, creates its utility and begins editing (the
// panel opens, owned by the main window); optionally saves a token, refreshes
// the balance, exports the scene with Export && Send, downloads the first job
// of the jobs list and opens its scene, and saves a picture of the panel;
// prints what the panel shows; then ends editing and shuts the plug-in down.
//
// Usage: hostsim PLUGIN.dlu [--settings DIR] [--scene-files DIR] [--token TEXT] [--export DIR]
//                [--download X:\] [--picture FILE.png] [--stay]
//   --settings     the host folder that keeps the plug-in's settings file
//   --scene-files  the folder for the sample scene's texture and IES files
//                  (default: zentrova_sample_scene in the temporary folder)
//   --export       Export && Send with DIR as the Exchange Folder
//   --download     refresh the jobs list, download its first job into the drive
//                  root X:\ (the folder picker is answered with it) and open the scene
//   --stay         leave the panel open for a person until it or the main window is closed
#include "plugin_file.h"
#include "window_picture.h"

#include "hostsim/hostsim.h"
#include "hostsim/scene_files.h"
#include "json/json_text.h"
#include "samplescene/sample_scene.h"
#include "resources/resource_ids.h"

#include <max.h>

#include <windows.h>
#include <commctrl.h>
#include <objidl.h>
#include <gdiplus.h>
#include <shlobj.h>
#include <ole2.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

void Print(const std::wstring& text)
{
    const std::string bytes = zv::ToUtf8(text + L"\n");
    fwrite(bytes.data(), 1, bytes.size(), stdout);
    fflush(stdout);
}

std::wstring OneLine(std::wstring text)
{
    for (size_t at = text.find(L'\n'); at != std::wstring::npos; at = text.find(L'\n', at))
        text.replace(at, 1, L" / ");
    return text;
}

std::wstring Text(HWND window)
{
    wchar_t buffer[1024] = {};
    GetWindowTextW(window, buffer, 1024);
    return buffer;
}

std::wstring Hex(unsigned long value)
{
    wchar_t buffer[16];
    swprintf(buffer, 16, L"0x%08lX", value);
    return buffer;
}

// --- The host's main window -------------------------------------------------
HWND mainWindow = nullptr;

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        mainWindow = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateMainWindow()
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    windowClass.lpszClassName = L"HostSimulatorMainWindow";
    RegisterClassExW(&windowClass);
    return CreateWindowExW(0, windowClass.lpszClassName, L"3ds Max (host simulator)", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           0, 0, 900, 700, nullptr, nullptr, windowClass.hInstance, nullptr);
}

// --- Answering the plug-in's message boxes ----------------------------------
HWND panelWindow = nullptr;

BOOL CALLBACK CollectBoxText(HWND child, LPARAM lParam)
{
    wchar_t className[16] = {};
    GetClassNameW(child, className, 16);
    const std::wstring text = Text(child);
    if (_wcsicmp(className, L"Static") == 0 && !text.empty())
        *reinterpret_cast<std::wstring*>(lParam) += text;
    return TRUE;
}

bool answerYes = false;
std::wstring pickAnswer;  // the folder the folder picker is answered with

BOOL CALLBACK FindTree(HWND child, LPARAM lParam)
{
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    if (wcscmp(className, L"SysTreeView32") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = child;
    return FALSE;
}

// Each box the plug-in shows is printed and answered with OK, or with No
// (Yes while a download is asked for). The folder picker is a box too: its
// OK takes the folder it opened at.
LRESULT CALLBACK AnswerBoxes(int code, WPARAM wParam, LPARAM lParam)
{
    HWND box = reinterpret_cast<HWND>(wParam);
    wchar_t className[16] = {};
    if (code == HCBT_ACTIVATE && box != panelWindow && GetClassNameW(box, className, 16) &&
        wcscmp(className, L"#32770") == 0) {
        std::wstring text;
        EnumChildWindows(box, CollectBoxText, reinterpret_cast<LPARAM>(&text));
        Print(L"  [message box] " + Text(box) + L": " + OneLine(text));
        HWND tree = nullptr;
        EnumChildWindows(box, FindTree, reinterpret_cast<LPARAM>(&tree));
        if (tree) {
            // Only a drive root is picked (the tree shows it as "... (X:)" one
            // level down); anything else cancels rather than save elsewhere.
            SendMessageW(box, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(pickAnswer.c_str()));
            wchar_t label[MAX_PATH] = {};
            TVITEMW item = {};
            item.mask = TVIF_TEXT;
            item.hItem = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
            item.pszText = label;
            item.cchTextMax = MAX_PATH;
            SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
            const std::wstring selected = label, expected = L"(" + pickAnswer.substr(0, 2) + L")";
            const bool picked = pickAnswer.size() == 3 && selected.size() >= expected.size() &&
                                _wcsicmp(selected.c_str() + selected.size() - expected.size(), expected.c_str()) == 0;
            Print(L"  [folder picker] " + (picked ? L"picked " + pickAnswer : L"cancelled: selected " + selected));
            PostMessageW(box, WM_COMMAND, picked ? IDOK : IDCANCEL, 0);
            return CallNextHookEx(nullptr, code, wParam, lParam);
        }
        const int button = GetDlgItem(box, IDOK) ? IDOK : answerYes && GetDlgItem(box, IDYES) ? IDYES : IDNO;
        PostMessageW(box, WM_COMMAND, button, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// --- The panel ----------------------------------------------------------------
BOOL CALLBACK FindPanel(HWND window, LPARAM)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (GetWindow(window, GW_OWNER) == mainWindow && wcscmp(className, L"#32770") == 0) {
        panelWindow = window;
        return FALSE;
    }
    return TRUE;
}

void Pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Pumps until the condition holds or the tests' wait limit passes (a tenth
// of the build's test time-out: a slow machine raises it).
template <typename Condition> bool WaitFor(Condition done)
{
    const ULONGLONG limit = GetTickCount64() + ZV_WAIT_LIMIT_MS;
    while (!done() && GetTickCount64() < limit) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        Pump();
    }
    return done();
}

// A worker's answer re-enables the button that started it.
bool WaitUntilEnabled(int controlId)
{
    return WaitFor([controlId] { return IsWindowEnabled(GetDlgItem(panelWindow, controlId)) != FALSE; });
}

void Click(int controlId)
{
    SendMessageW(GetDlgItem(panelWindow, controlId), BM_CLICK, 0, 0);
    Pump();
}

std::wstring Checked(int controlId)
{
    return IsDlgButtonChecked(panelWindow, controlId) == BST_CHECKED ? L"[x]" : L"[ ]";
}

void PrintPanel()
{
    auto item = [](int id) { return Text(GetDlgItem(panelWindow, id)); };
    Print(L"Panel \"" + Text(panelWindow) + L"\":");
    Print(L"  Version:          " + item(IDC_VERSION));
    const size_t tokenLength = item(IDC_TOKEN).size();
    Print(L"  API Token:        " +
          (tokenLength ? L"(hidden, " + std::to_wstring(tokenLength) + L" characters)" : std::wstring(L"(empty)")));
    Print(L"  Balance:          " + item(IDC_BALANCE));
    Print(L"  Exchange Folder:  " + item(IDC_EXCHANGE_FOLDER));
    Print(L"  " + Checked(IDC_EXPORT_DISPLACEMENT) + L" " + item(IDC_EXPORT_DISPLACEMENT));
    Print(L"  " + Checked(IDC_BAKE_GEOMETRY) + L" " + item(IDC_BAKE_GEOMETRY));
    Print(L"  " + item(IDC_CONVERSION_LABEL) + L" " +
          item(IsDlgButtonChecked(panelWindow, IDC_TARGET_LEGACY) == BST_CHECKED ? IDC_TARGET_LEGACY
                                                                                 : IDC_TARGET_CURRENT));
    Print(L"  Status:           " + item(IDC_STATUS));
    Print(L"  Detail:           " + item(IDC_DETAIL));
    Print(L"  Jobs:             " + item(IDC_JOBS_HINT));
    Print(L"  Link:             " + item(IDC_SITE_LINK));
}

// Export && Send runs to its end inside the click; its boxes are answered
// like every other.
bool ExportAndSendOnce(const std::wstring& exchangeFolder)
{
    Print(L"Export && Send with the Exchange Folder " + exchangeFolder + L":");
    SetDlgItemTextW(panelWindow, IDC_EXCHANGE_FOLDER, exchangeFolder.c_str());
    Click(IDC_EXPORT_SEND);
    const std::wstring status = Text(GetDlgItem(panelWindow, IDC_STATUS));
    Print(L"  status: " + status);
    Print(L"  detail: " + Text(GetDlgItem(panelWindow, IDC_DETAIL)));
    return status.rfind(L"Done", 0) == 0;
}

int JobRows() { return static_cast<int>(SendDlgItemMessageW(panelWindow, IDC_JOB_LIST, LVM_GETITEMCOUNT, 0, 0)); }

std::wstring JobRowText(int row, int column)
{
    wchar_t buffer[256] = {};
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 256;
    SendDlgItemMessageW(panelWindow, IDC_JOB_LIST, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return buffer;
}

// Refreshes the jobs list, downloads its first row into the folder the
// picker opens at, and lets the panel open the scene.
bool DownloadFromList(const std::wstring& folder)
{
    Click(IDC_REFRESH_JOBS);
    if (!WaitFor([] { return JobRows() > 0; })) {
        Print(L"  the jobs list stayed empty: " + Text(GetDlgItem(panelWindow, IDC_JOBS_HINT)));
        return false;
    }
    for (int row = 0; row < JobRows(); ++row)
        Print(L"  job: " + JobRowText(row, 0) + L" | " + JobRowText(row, 1) + L" | " + JobRowText(row, 2));
    LVITEMW select = {};
    select.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    select.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendDlgItemMessageW(panelWindow, IDC_JOB_LIST, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&select));
    const size_t loadsBefore = hostsim::SceneLoads().size();
    answerYes = true;
    pickAnswer = folder;
    Click(IDC_DOWNLOAD_OPEN);
    const bool finished = WaitUntilEnabled(IDC_DOWNLOAD_OPEN) &&
                          WaitFor([loadsBefore] { return hostsim::SceneLoads().size() > loadsBefore; });
    answerYes = false;
    Print(L"  status: " + Text(GetDlgItem(panelWindow, IDC_STATUS)));
    for (size_t i = loadsBefore; i < hostsim::SceneLoads().size(); ++i)
        Print(L"  the host opened " + hostsim::SceneLoads()[i].path);
    if (!finished)
        Print(L"  no scene was opened");
    return finished;
}

// The picker opens at the Exchange Folder box's text (no earlier download
// folder is stored in a fresh settings file): the box holds the download
// folder meanwhile and gets its text back afterwards.
bool DownloadFirstJob(const std::wstring& folder)
{
    Print(L"Refreshing the jobs list and downloading the first job into " + folder + L":");
    const std::wstring exchangeFolder = Text(GetDlgItem(panelWindow, IDC_EXCHANGE_FOLDER));
    SetDlgItemTextW(panelWindow, IDC_EXCHANGE_FOLDER, folder.c_str());
    const bool done = DownloadFromList(folder);
    SetDlgItemTextW(panelWindow, IDC_EXCHANGE_FOLDER, exchangeFolder.c_str());
    return done;
}

// --- The plug-in file ---------------------------------------------------------
bool ReportExports(const std::wstring& path, const hostsim::PluginFile& plugin)
{
    if (!plugin.module) {
        Print(L"cannot load " + path + L" (error " + std::to_wstring(GetLastError()) + L")");
        return false;
    }
    Print(L"Loaded " + path);
    const struct {
        const wchar_t* name;
        bool found;
    } exports[] = {
        {L"LibDescription", plugin.LibDescription != nullptr},
        {L"LibNumberClasses", plugin.LibNumberClasses != nullptr},
        {L"LibClassDesc", plugin.LibClassDesc != nullptr},
        {L"LibVersion", plugin.LibVersion != nullptr},
        {L"LibInitialize", plugin.LibInitialize != nullptr},
        {L"LibShutdown", plugin.LibShutdown != nullptr},
    };
    for (const auto& e : exports)
        Print(std::wstring(L"  export ") + e.name + (e.found ? L": found" : L": MISSING"));
    return plugin.Complete();
}

class SimUtil : public IUtil {
public:
    void CloseUtility() override {}
};

// The sample scene of the round-trip test; its texture and IES files go into `folder`.
void MakeSampleScene(const std::wstring& folder) { hostsim::samples::BuildSampleScene(folder); }

std::wstring DefaultSceneFilesFolder()
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"zentrova_sample_scene";
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        Print(L"usage: hostsim PLUGIN.dlu [--settings DIR] [--scene-files DIR] [--token TEXT] [--export DIR] "
              L"[--download X:\\] [--picture FILE.png] [--stay]");
        return 2;
    }
    std::wstring settingsDir, sceneFilesDir = DefaultSceneFilesFolder(), token, picture, exportDir, downloadDir;
    bool stay = false, tokenGiven = false;
    for (int i = 2; i < argc; ++i) {
        const std::wstring arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == L"--settings" && hasValue)
            settingsDir = argv[++i];
        else if (arg == L"--scene-files" && hasValue)
            sceneFilesDir = argv[++i];
        else if (arg == L"--token" && hasValue)
            token = argv[++i], tokenGiven = true;
        else if (arg == L"--export" && hasValue)
            exportDir = argv[++i];
        else if (arg == L"--download" && hasValue)
            downloadDir = argv[++i];
        else if (arg == L"--picture" && hasValue)
            picture = argv[++i];
        else if (arg == L"--stay")
            stay = true;
        else {
            Print(L"hostsim: bad argument " + arg);
            return 2;
        }
    }

    OleInitialize(nullptr);
    Gdiplus::GdiplusStartupInput gdiplusInput;
    ULONG_PTR gdiplusToken = 0;
    Gdiplus::GdiplusStartup(&gdiplusToken, &gdiplusInput, nullptr);

    mainWindow = CreateMainWindow();
    hostsim::Core().mainWindow = mainWindow;
    if (!settingsDir.empty())
        hostsim::Core().dirs.push_back({26, settingsDir});
    MakeSampleScene(sceneFilesDir);

    hostsim::PluginFile plugin(argv[1]);
    if (!ReportExports(argv[1], plugin))
        return 1;
    Print(L"  LibDescription:   " + std::wstring(plugin.LibDescription()));
    Print(L"  LibVersion:       " + Hex(plugin.LibVersion()));
    Print(L"  LibNumberClasses: " + std::to_wstring(plugin.LibNumberClasses()));
    Print(L"  LibInitialize:    " + std::to_wstring(plugin.LibInitialize()));
    ClassDesc* desc = plugin.LibClassDesc(0);
    if (!desc) {
        Print(L"LibClassDesc(0) gave no class");
        return 1;
    }
    Print(L"  Class:            " + std::wstring(desc->ClassName()) + L" in \"" + desc->Category() +
          L"\", superclass " + Hex(desc->SuperClassID()) + L", id (" + Hex(desc->ClassID().PartA()) + L", " +
          Hex(desc->ClassID().PartB()) + L")");

    auto* utility = static_cast<UtilityObj*>(desc->Create(FALSE));
    SimUtil util;
    utility->BeginEditParams(GetCOREInterface(), &util);
    Pump();
    EnumThreadWindows(GetCurrentThreadId(), FindPanel, 0);
    int result = 0;
    if (!panelWindow) {
        Print(L"The panel did not open.");
        result = 1;
    } else {
        HHOOK hook = SetWindowsHookExW(WH_CBT, AnswerBoxes, nullptr, GetCurrentThreadId());
        if (tokenGiven) {
            Print(L"Saving the token and refreshing the balance:");
            SetDlgItemTextW(panelWindow, IDC_TOKEN, token.c_str());
            Click(IDC_SAVE_TOKEN);
            Click(IDC_REFRESH_BALANCE);
            if (!WaitUntilEnabled(IDC_REFRESH_BALANCE)) {
                Print(L"  no balance answer");
                result = 1;
            }
        }
        if (!exportDir.empty() && !ExportAndSendOnce(exportDir))
            result = 1;
        if (!downloadDir.empty() && !DownloadFirstJob(downloadDir))
            result = 1;
        PrintPanel();
        if (!picture.empty()) {
            const bool saved = hostsim::SaveWindowPicture(panelWindow, picture);
            Print((saved ? L"Saved a picture of the panel: " : L"Could not save a picture: ") + picture);
            result = saved ? result : 1;
        }
        UnhookWindowsHookEx(hook);
        if (stay) {
            Print(L"The panel stays open: close it (or the main window) to finish.");
            MSG message;
            while (IsWindow(panelWindow) && mainWindow && GetMessageW(&message, nullptr, 0, 0) > 0) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }

    utility->EndEditParams(GetCOREInterface(), &util);
    utility->DeleteThis();
    Print(L"  LibShutdown:      " + std::to_wstring(plugin.LibShutdown()));
    if (mainWindow)
        DestroyWindow(mainWindow);
    Gdiplus::GdiplusShutdown(gdiplusToken);
    OleUninitialize();
    return result;
}
