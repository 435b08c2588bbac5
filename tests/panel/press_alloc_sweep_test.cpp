// Every press of the panel, and every start of its work, with each allocation
// of the UI thread failing in turn from the press on, until the press's work
// has ended: its worker's result handled, where one started. Whatever failed,
// no button stays disabled, no spinner runs, no line still says the panel
// is busy, nothing leaves the dialog procedure, and the same press made again
// without a failure runs to its end and shows its result (a worker's running
// flag left set would make it start nothing).
#include "panel/panel_messages.h"
#include "panel/status_area.h"
#include "panel_memory_fixture.h"

#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Press {
    Balance,
    JobsButton,
    JobsTimer,
    JobsAtStart,
    Download,
    DownloadDoubleClick,
    SaveToken,
    Browse,
    Displacement,
    ConversionPath,
    FolderTyped,
    SiteLink,
};

struct PressCase {
    const char* label;
    Press press;
    int button;      // disabled while the press's worker runs; 0: no worker
    bool allocates;  // false: the press allocates nothing today, so its row is a plain press test
};

const PressCase kPresses[] = {
    {"balance Refresh", Press::Balance, IDC_REFRESH_BALANCE, true},
    {"jobs Refresh", Press::JobsButton, IDC_REFRESH_JOBS, true},
    {"timed jobs refresh", Press::JobsTimer, IDC_REFRESH_JOBS, true},
    {"panel start", Press::JobsAtStart, IDC_REFRESH_JOBS, true},
    {"Download && Open", Press::Download, IDC_DOWNLOAD_OPEN, true},
    {"double-click on the job", Press::DownloadDoubleClick, IDC_DOWNLOAD_OPEN, true},
    {"Save token", Press::SaveToken, 0, true},
    {"Browse", Press::Browse, 0, true},
    {"displacement box (allocates nothing)", Press::Displacement, 0, false},
    {"conversion path (allocates nothing)", Press::ConversionPath, 0, false},
    {"folder typed", Press::FolderTyped, 0, true},
    {"site link (allocates nothing)", Press::SiteLink, 0, false},
};

const int kButtons[] = {IDC_SAVE_TOKEN,  IDC_REFRESH_BALANCE, IDC_BROWSE_FOLDER,
                        IDC_EXPORT_SEND, IDC_REFRESH_JOBS,    IDC_DOWNLOAD_OPEN};

const wchar_t kTypedFolder[] = L"D:\\Exchange\\typed";
const wchar_t kJobsListed[] = L"Select a ready job and press Download (or double-click)";

class PressMemoryTest : public PanelMemoryTest {
protected:
    void SetUp() override
    {
        PanelMemoryTest::SetUp();
        SetOpenWebAddressFn([this](const std::wstring& address) {
            const allocfail::Pause systemCall;
            opened.push_back(address);
        });
    }

    // What the press starts from: the settings it writes hold something else.
    void Prepare(const PressCase& c)
    {
        boxes.clear();
        opened.clear();
        switch (c.press) {
        case Press::JobsAtStart: ClosePanel(); break;
        case Press::Download:
        case Press::DownloadDoubleClick:
            SelectJob();
            fs::remove_all(dest / L"Kitchen");
            fs::remove(dest / L"j1_max.zip");
            break;
        case Press::SaveToken: Setting(kKeyApiToken, L""); break;
        case Press::Browse:
            SetDlgItemTextW(PanelWindow(), IDC_EXCHANGE_FOLDER, L"");
            Setting(kKeyExchangeFolder, L"before");
            break;
        case Press::FolderTyped:
            SetDlgItemTextW(PanelWindow(), IDC_EXCHANGE_FOLDER, kTypedFolder);
            Setting(kKeyExchangeFolder, L"before");
            break;
        case Press::Displacement: Setting(kKeyExportDisplacement, L"before"); break;
        case Press::ConversionPath: Setting(kKeyBlenderTarget, L"before"); break;
        default: break;
        }
    }

    // The press as the user makes it: through the panel's dialog procedure.
    void PressOnce(const PressCase& c)
    {
        const HWND panel = PanelWindow();
        switch (c.press) {
        case Press::JobsTimer: SendMessageW(panel, WM_TIMER, TIMER_JOBS_REFRESH, 0); break;
        case Press::JobsAtStart: Open(); break;
        case Press::DownloadDoubleClick: {
            NMITEMACTIVATE activate = {};
            activate.hdr.hwndFrom = Item(IDC_JOB_LIST);
            activate.hdr.idFrom = IDC_JOB_LIST;
            activate.hdr.code = static_cast<UINT>(NM_DBLCLK);
            SendMessageW(panel, WM_NOTIFY, IDC_JOB_LIST, reinterpret_cast<LPARAM>(&activate));
            break;
        }
        case Press::FolderTyped:
            SendMessageW(panel, WM_COMMAND, MAKEWPARAM(IDC_EXCHANGE_FOLDER, EN_KILLFOCUS),
                         reinterpret_cast<LPARAM>(Item(IDC_EXCHANGE_FOLDER)));
            break;
        case Press::SiteLink:
            SendMessageW(panel, WM_COMMAND, MAKEWPARAM(IDC_SITE_LINK, STN_CLICKED),
                         reinterpret_cast<LPARAM>(Item(IDC_SITE_LINK)));
            break;
        case Press::Balance: Click(IDC_REFRESH_BALANCE); break;
        case Press::JobsButton: Click(IDC_REFRESH_JOBS); break;
        case Press::Download: Click(IDC_DOWNLOAD_OPEN); break;
        case Press::SaveToken: Click(IDC_SAVE_TOKEN); break;
        case Press::Browse: Click(IDC_BROWSE_FOLDER); break;
        case Press::Displacement: Click(IDC_EXPORT_DISPLACEMENT); break;
        case Press::ConversionPath: Click(IDC_TARGET_LEGACY); break;
        }
    }

    // The press's work has ended: no worker, or its result handled (which
    // enables the button). A panel that did not open has nothing running.
    bool WorkEnded(const PressCase& c)
    {
        return c.button == 0 || !PanelWindow() || IsWindowEnabled(Item(c.button)) != FALSE;
    }

    // Nothing of the panel waits or says that it works.
    void ExpectIdle(const PressCase& c, const std::string& at)
    {
        EXPECT_FALSE(BalanceSpinnerOn()) << at << ": balance spinner stopped";
        EXPECT_FALSE(StatusSpinnerOn()) << at << ": status spinner stopped";
        if (!PanelWindow())
            return;
        for (const int button : kButtons)
            EXPECT_TRUE(IsWindowEnabled(Item(button))) << at << ": button " << button << " enabled";
        EXPECT_EQ(TextOf(IDC_BALANCE).find(L"Checking..."), std::wstring::npos)
            << at << ": balance line " << TextOf(IDC_BALANCE);
        EXPECT_NE(TextOf(IDC_JOBS_HINT), L"Loading...") << at << ": jobs hint";
        EXPECT_NE(TextOf(IDC_STATUS).rfind(L"Downloading", 0), 0u) << at << ": status line " << TextOf(IDC_STATUS);
        if (c.press == Press::JobsAtStart) {
            EXPECT_EQ(TextOf(IDC_TOKEN), kToken) << at << ": a panel left open shows the stored token";
        }
    }

    // The same press without a failure: a worker starts and its result is
    // shown; the settings are written, the box is shown, the link is opened.
    void ExpectNextPressWorks(const PressCase& c, const std::string& at)
    {
        const std::string next = at + ", next press";
        Prepare(c);
        PressOnce(c);
        ASSERT_NE(PanelWindow(), nullptr) << next << ": panel open";
        if (c.button) {
            EXPECT_FALSE(IsWindowEnabled(Item(c.button))) << next << ": a worker starts";
            ASSERT_TRUE(PumpUntil([&] { return WorkEnded(c); })) << next << ": the worker's result is handled";
        }
        const std::vector<std::wstring> noBoxes;
        switch (c.press) {
        case Press::Balance:
            EXPECT_EQ(TextOf(IDC_BALANCE), L"3 of 5 conversions left today") << next;
            EXPECT_EQ(BoxTexts(), noBoxes) << next;
            break;
        case Press::JobsButton:
        case Press::JobsTimer:
        case Press::JobsAtStart:
            EXPECT_EQ(TextOf(IDC_JOBS_HINT), kJobsListed) << next;
            EXPECT_EQ(SendMessageW(Item(IDC_JOB_LIST), LVM_GETITEMCOUNT, 0, 0), 1) << next << ": the job listed";
            EXPECT_EQ(BoxTexts(), noBoxes) << next;
            break;
        case Press::Download:
        case Press::DownloadDoubleClick:
            EXPECT_EQ(TextOf(IDC_STATUS), SavedLine()) << next;
            EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{Offer()}) << next;
            EXPECT_EQ(FileBytes(scene), "scene") << next << ": unpacked";
            break;
        case Press::SaveToken:
            EXPECT_EQ(ReadApiToken(settings), kToken) << next;
            EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"Token saved."}) << next;
            break;
        case Press::Browse:
            EXPECT_EQ(TextOf(IDC_EXCHANGE_FOLDER), destText) << next;
            EXPECT_EQ(Stored(kKeyExchangeFolder), destText) << next;
            EXPECT_EQ(BoxTexts(), noBoxes) << next;
            break;
        case Press::FolderTyped:
            EXPECT_EQ(Stored(kKeyExchangeFolder), kTypedFolder) << next;
            EXPECT_EQ(BoxTexts(), noBoxes) << next;
            break;
        case Press::Displacement:
            EXPECT_EQ(Stored(kKeyExportDisplacement), Checked(IDC_EXPORT_DISPLACEMENT) ? L"true" : L"false") << next;
            EXPECT_EQ(BoxTexts(), noBoxes) << next;
            break;
        case Press::ConversionPath:
            EXPECT_EQ(Stored(kKeyBlenderTarget), L"5.1") << next;
            EXPECT_EQ(BoxTexts(), noBoxes) << next;
            break;
        case Press::SiteLink:
            EXPECT_EQ(opened, std::vector<std::wstring>{service.BaseUrl()}) << next;
            EXPECT_EQ(BoxTexts(), noBoxes) << next;
            break;
        }
        ExpectIdle(c, next);
    }

    std::vector<std::wstring> opened;
};

class PressSweep : public PressMemoryTest, public ::testing::WithParamInterface<int> {};

TEST_P(PressSweep, APressOutOfMemoryLeavesThePanelIdleAndTheNextPressWorks)
{
    const PressCase& c = kPresses[GetParam()];
    // Made before the counting starts: the pump itself allocates nothing.
    const std::function<bool()> ended = [this, &c] { return WorkEnded(c); };
    std::uint64_t k = 1;
    bool fired = false;
    for (;; ++k) {
        const std::string at = std::string(c.label) + ", allocation " + std::to_string(k) + " failing";
        Prepare(c);
        bool escaped = false;
        allocfail::FailAt(k);
        try {
            PressOnce(c);
        } catch (...) {
            escaped = true;
        }
        const bool endedInTime = PumpUntil(ended);
        allocfail::Disarm();
        fired = allocfail::Fired();
        Drain();
        EXPECT_FALSE(escaped) << at << ": nothing leaves the dialog procedure";
        EXPECT_TRUE(endedInTime) << at << ": the press's work ends";
        ExpectIdle(c, at);
        if (HasFailure())
            break;
        ExpectNextPressWorks(c, at);
        if (!fired || HasFailure())
            break;
    }
    if (HasFailure())
        return;
    // A row whose press allocates must walk its allocations: one that walked
    // none would pass without having failed anything.
    if (c.allocates) {
        EXPECT_GT(k - 1, 0u) << c.label << ": allocations failed in turn";
    }
    std::cout << "[ sweep    ] " << c.label << ": " << k - 1 << " allocations failed in turn\n";
}

INSTANTIATE_TEST_SUITE_P(Presses, PressSweep, ::testing::Range(0, static_cast<int>(std::size(kPresses))));

}  // namespace
