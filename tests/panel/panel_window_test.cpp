// The panel opened in a test: what it shows, what its buttons write and ask,
// the balance check against the stand-in service, and closing and reopening.
#include "buildinfo/build_facts.h"
#include "hostsim/scene_files.h"
#include "panel/balance_check.h"
#include "panel/busy.h"
#include "panel/download_cancel.h"
#include "panel/jobs_and_download.h"
#include "panel/panel_messages.h"
#include "panel/scene_download.h"
#include "panel/status_area.h"
#include "panel/token_store.h"
#include "panel/worker_results_window.h"
#include "panel_fixture.h"
#include "service/service_address.h"

#include <commctrl.h>

#include <memory>
#include <new>
#include <stdexcept>

namespace {

const wchar_t kGoodToken[] = L"test-token";

// Counts the dialog windows of this thread that are owned by the given window. Only windows with
// both that owner and the standard dialog class "#32770" are counted. An owned window of another
// class is not counted, and neither is a dialog with a different owner.
int CountPanels(HWND owner)
{
    // The counter travels through the LPARAM. The callback has to be a lambda without captures so
    // it can convert to the plain function pointer that EnumThreadWindows takes.
    struct Count {
        HWND owner;
        int panels;
    } count = {owner, 0};
    // EnumThreadWindows visits only the top-level windows created on the calling thread. The panel
    // is opened on this thread, so it is among them.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) -> BOOL {
            auto* c = reinterpret_cast<Count*>(lParam);
            // 16 characters hold "#32770" and its terminator. A longer class name is cut off and
            // still fails the comparison.
            wchar_t className[16] = {};
            GetClassNameW(window, className, 16);
            if (GetWindow(window, GW_OWNER) == c->owner && wcscmp(className, L"#32770") == 0)
                ++c->panels;
            // TRUE keeps the enumeration going, so every owned dialog is counted rather than only
            // the first.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.panels;
}

// Reads one list-view column's header text and pixel width with LVM_GETCOLUMNW. The width comes
// back through the reference. If the message fails, the zero-filled buffers leave an empty string
// and a width of 0.
std::wstring ColumnText(HWND list, int index, int& width)
{
    wchar_t text[64] = {};
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = text;
    column.cchTextMax = 64;
    SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
    width = column.cx;
    return text;
}

// The settings file is written byte by byte, so the folder value keeps its surrounding blanks. The
// panel must show the value trimmed.
TEST_F(PanelTest, StartShowsTheTemplateAndTheStoredSettings)
{
    // Written into the file itself: reading it, the profile functions cut the
    // blanks, but Wine answers a value written through them in this process
    // from its own copy, blanks and all, until it reads the file again.
    std::ofstream(std::filesystem::path(settings), std::ios::binary)
        << "[" << std::filesystem::path(kSettingsSection).string() << "]\r\n"
        << std::filesystem::path(kKeyExchangeFolder).string() << "=  D:\\Exchange \r\n";
    // A token stored before opening fills the token box. It also starts a jobs refresh at once,
    // which is why the jobs hint reads "Loading...".
    WriteApiToken(settings, L"stored-token");
    HWND panel = Open();
    ASSERT_NE(panel, nullptr);
    // The panel's owner must be the host's main window that the fixture holds as owner.
    EXPECT_EQ(GetWindow(panel, GW_OWNER), owner) << "owned by the host's main window";
    EXPECT_TRUE(IsWindowVisible(panel)) << "shown";

    wchar_t caption[64] = {};
    GetWindowTextW(panel, caption, 64);
    EXPECT_STREQ(caption, L"Zentrova Platform") << "caption";
    const std::wstring hostName = service.BaseUrl().substr(7);  // after "http://"
    const struct {
        int id;
        const wchar_t* text;
    } texts[] = {
        {IDC_VERSION, L"v3.63"},
        {IDC_TOKEN, L"stored-token"},
        {IDC_SAVE_TOKEN, L"Save"},
        {IDC_BALANCE, L"-"},
        {IDC_REFRESH_BALANCE, L"Refresh"},
        {IDC_EXCHANGE_FOLDER, L"D:\\Exchange"},  // the profile functions cut blanks on reading
        {IDC_BROWSE_FOLDER, L"..."},
        {IDC_EXPORT_DISPLACEMENT, L"Export Displacement"},
        {IDC_BAKE_GEOMETRY, L"Bake Geometry (Ungroup -> Reset XForm -> Editable Poly)"},
        {IDC_CONVERSION_LABEL, L"Conversion path:"},
        {IDC_TARGET_LEGACY, L"A - Blender 5.1 and older"},
        {IDC_TARGET_CURRENT, L"B - Blender 5.2 and newer"},
        {IDC_EXPORT_SEND, L"Export && Send"},
        {IDC_STATUS, L"Ready."},
        {IDC_DETAIL, L""},
        {IDC_JOBS_HINT, L"Loading..."},  // a stored token starts the jobs refresh at once
        {IDC_REFRESH_JOBS, L"Refresh"},
        {IDC_DOWNLOAD_OPEN, L"Download && Open..."},
        {IDC_SITE_LINK, hostName.c_str()},
    };
    // Each listed control must show exactly its expected text. The id in the failure message tells
    // which control differed.
    for (const auto& t : texts)
        EXPECT_EQ(TextOf(t.id), t.text) << "control " << t.id;

    // The token edit must carry ES_PASSWORD so that typed characters are masked.
    EXPECT_TRUE(GetWindowLongW(Item(IDC_TOKEN), GWL_STYLE) & ES_PASSWORD) << "the token box hides the token";
    EXPECT_FALSE(Checked(IDC_BAKE_GEOMETRY)) << "bake option starts cleared";
    // PBM_GETRANGE with wParam FALSE returns the high limit, so the progress bar must run from 0
    // to 100.
    EXPECT_EQ(SendMessageW(Item(IDC_PROGRESS), PBM_GETRANGE, FALSE, 0), 100) << "progress range top";
    // A null answer from STM_GETIMAGE would mean no bitmap was set on the banner.
    EXPECT_NE(SendMessageW(Item(IDC_BANNER), STM_GETIMAGE, IMAGE_BITMAP, 0), 0) << "banner picture";
    // boxes collects every message box the panel asks for. Opening alone must ask for none.
    EXPECT_TRUE(boxes.empty()) << "no box at start";

    HWND list = Item(IDC_JOB_LIST);
    // Only the two required extended styles are masked and compared. Any other extended style may
    // also be set.
    const DWORD extended = static_cast<DWORD>(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    EXPECT_EQ(extended & (LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER),
              DWORD(LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER));
    // Column widths are given in dialog units: Scene 110, Status 55 and Date 52. MapDialogRect
    // turns them into pixels for this dialog's font. The Status width is stored in bottom, so it
    // is scaled with the vertical factor, while Scene and Date use the horizontal one.
    RECT units = {0, 0, 110, 55}, date = {0, 0, 52, 0};
    MapDialogRect(panel, &units);
    MapDialogRect(panel, &date);
    const struct {
        const wchar_t* text;
        int width;
    } columns[] = {{L"Scene", units.right}, {L"Status", units.bottom}, {L"Date", date.right}};
    // The three columns are checked in order, and each column's text and pixel width must both
    // match.
    for (int i = 0; i < 3; ++i) {
        int width = 0;
        EXPECT_EQ(ColumnText(list, i, width), columns[i].text) << "column " << i;
        EXPECT_EQ(width, columns[i].width) << "column " << i;
    }
}

// Only the exact text "true" checks the displacement box. "True", "1", an empty value and a
// missing key all leave it cleared. Only "5.1" selects option A; any other target, including a
// missing one, selects option B.
TEST_F(PanelTest, StoredOptionsSelectTheBoxesExactly)
{
    const struct {
        const wchar_t* displacement;  // null: key missing
        const wchar_t* target;
        bool checked;
        bool legacy;
    } cases[] = {
        {L"true", L"5.1", true, true}, {L"True", L"5.3", false, false},  {L"1", L"5", false, false},
        {L"", L"", false, false},      {nullptr, nullptr, false, false},
    };
    for (const auto& c : cases) {
        // The wide text is narrowed character by character for the failure label, which only reads
        // right for ASCII values.
        const std::string label =
            c.displacement ? std::string(c.displacement, c.displacement + wcslen(c.displacement)) : "missing";
        // A null value removes the key, so the missing-key case reads nothing at all.
        Setting(kKeyExportDisplacement, c.displacement);
        Setting(kKeyBlenderTarget, c.target);
        // Each case opens a new panel, so the options are read again from the settings just
        // written.
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(Checked(IDC_EXPORT_DISPLACEMENT), c.checked) << label;
        EXPECT_EQ(Checked(IDC_TARGET_LEGACY), c.legacy) << label;
        EXPECT_EQ(Checked(IDC_TARGET_CURRENT), !c.legacy) << label;
        // Closing before the next case makes the following Open create a fresh panel instead of
        // raising this one.
        ClosePanel();
    }
}

TEST_F(PanelTest, OptionsAndFolderAreWrittenWhenChanged)
{
    ASSERT_NE(Open(), nullptr);
    // Each click toggles the box, and the new state is written at once.
    Click(IDC_EXPORT_DISPLACEMENT);
    EXPECT_EQ(Stored(kKeyExportDisplacement), L"true") << "box checked";
    Click(IDC_EXPORT_DISPLACEMENT);
    EXPECT_EQ(Stored(kKeyExportDisplacement), L"false") << "box cleared";
    // The two radio buttons write "5.1" for option A and "5.2" for option B.
    Click(IDC_TARGET_LEGACY);
    EXPECT_EQ(Stored(kKeyBlenderTarget), L"5.1") << "option A";
    Click(IDC_TARGET_CURRENT);
    EXPECT_EQ(Stored(kKeyBlenderTarget), L"5.2") << "option B";

    // Setting the text does not go through a focus change, so the settings stay untouched until
    // the edit reports that it lost focus.
    SetDlgItemTextW(PanelWindow(), IDC_EXCHANGE_FOLDER, L" D:\\typed ");
    // Stored answers "<missing>" for a key that is not in the file. Here it shows that typing
    // wrote nothing.
    EXPECT_EQ(Stored(kKeyExchangeFolder), L"<missing>") << "typing alone writes nothing";
    // EN_KILLFOCUS is sent by hand because focus never really moves in the test. It carries the
    // edit's id and handle just as the edit itself would send them.
    SendMessageW(PanelWindow(), WM_COMMAND, MAKEWPARAM(IDC_EXCHANGE_FOLDER, EN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(Item(IDC_EXCHANGE_FOLDER)));
    // Written as typed; the profile functions themselves drop the outer blanks.
    EXPECT_EQ(Stored(kKeyExchangeFolder), L"D:\\typed") << "written when the box loses focus";

    std::wstring askedTitle;
    int picks = 0;
    // The picker answers true only on its first call. On the second call it still fills picked but
    // returns false, which checks that a cancelled pick is ignored even when a path came back.
    SetPickFolderFn([&](HWND, const std::wstring& title, const std::wstring& start, std::wstring& picked) {
        askedTitle = title;
        // The box was not given a start folder, so an empty start is expected here.
        EXPECT_EQ(start, L"") << "no start folder";
        picked = L"E:\\Picked";
        return ++picks == 1;
    });
    Click(IDC_BROWSE_FOLDER);
    EXPECT_EQ(askedTitle, L"Select Exchange Folder") << "picker title";
    EXPECT_EQ(TextOf(IDC_EXCHANGE_FOLDER), L"E:\\Picked") << "picked folder shown";
    EXPECT_EQ(Stored(kKeyExchangeFolder), L"E:\\Picked") << "picked folder written at once";
    // "kept" is written behind the panel's back, so a cancel that wrote anything would be seen.
    Setting(kKeyExchangeFolder, L"kept");
    Click(IDC_BROWSE_FOLDER);  // cancelled
    EXPECT_EQ(TextOf(IDC_EXCHANGE_FOLDER), L"E:\\Picked") << "cancel changes nothing";
    EXPECT_EQ(Stored(kKeyExchangeFolder), L"kept") << "cancel writes nothing";
}

// Spaces and tabs around a token are cut before it is stored. A blank-only token and an empty
// token both store an empty token and get the same message, which points to the service dashboard.
TEST_F(PanelTest, SaveTokenStoresTheTrimmedTokenAndSaysSo)
{
    const struct {
        const wchar_t* typed;
        const wchar_t* token;
        std::wstring box;
    } cases[] = {
        {L"  abc-123 \t", L"abc-123", L"Token saved."},
        {L" \t ", L"", L"Token is empty - enter a token from " + ServiceDashboardAddress()},
        {L"", L"", L"Token is empty - enter a token from " + ServiceDashboardAddress()},
    };
    ASSERT_NE(Open(), nullptr);
    for (const auto& c : cases) {
        // Clearing boxes before each case lets every case demand exactly one box.
        boxes.clear();
        SetDlgItemTextW(PanelWindow(), IDC_TOKEN, c.typed);
        Click(IDC_SAVE_TOKEN);
        EXPECT_EQ(ReadApiToken(settings), c.token) << "[" << c.typed << "]";
        ASSERT_EQ(boxes.size(), 1u) << "[" << c.typed << "]";
        EXPECT_EQ(boxes[0].text, c.box) << "[" << c.typed << "]";
        EXPECT_EQ(boxes[0].caption, L"Zentrova Platform") << "[" << c.typed << "]";
        EXPECT_EQ(boxes[0].flags, UINT(MB_OK)) << "[" << c.typed << "]";
    }
}

// A settings file that cannot be written (here its folder is missing) keeps
// no token: telling it as saved would leave the user with none at the next
// start. The empty token clears a stored one, so it is checked the same way.
TEST_F(PanelTest, SaveTokenThatCannotBeWrittenIsToldAsNotSaved)
{
    // The settings folder is pointed at a path that does not exist, so writing the settings file
    // fails.
    const std::filesystem::path missing = folder / L"missing";
    // Only the directory entry with the settings id is changed. The other host directories keep
    // their paths.
    for (auto& dir : hostsim::Core().dirs)
        if (dir.first == kSettingsDirId)
            dir.second = missing.wstring();
    // The error message names the full settings file path, so the expected text is built from the
    // missing folder.
    const std::wstring file = (missing / L"Trivellum.ini").wstring();
    const struct {
        const char* label;
        const wchar_t* typed;
    } cases[] = {
        {"a token", L"abc-123"},
        {"the empty token", L""},
    };
    ASSERT_NE(Open(), nullptr);
    for (const auto& c : cases) {
        boxes.clear();
        SetDlgItemTextW(PanelWindow(), IDC_TOKEN, c.typed);
        Click(IDC_SAVE_TOKEN);
        ASSERT_EQ(boxes.size(), 1u) << c.label;
        EXPECT_EQ(boxes[0].text, L"The token was not saved: the settings file " + file + L" could not be written.")
            << c.label;
        EXPECT_EQ(boxes[0].caption, L"Zentrova Platform - Error") << c.label;
        EXPECT_EQ(boxes[0].flags, UINT(MB_ICONERROR)) << c.label;
        // The panel must not create the missing folder in order to write the file.
        EXPECT_FALSE(std::filesystem::exists(missing)) << c.label << ": nothing was made";
        // The typed token stays in the box, so the user can press Save again once the folder
        // exists.
        EXPECT_EQ(TextOf(IDC_TOKEN), c.typed) << c.label << ": the typed token stays to be saved again";
    }
}

// A token outside printable ASCII is refused with one message wherever it is
// used, typed or stored by an earlier version that let it through, and never
// reaches the service. The message names what a token may hold: it is never
// told as a failed connection.
TEST_F(PanelTest, ATokenOutsidePrintableAsciiIsRefusedEverywhere)
{
    const std::wstring bad =
        L"Invalid token: it may contain only letters (A-Z, a-z), digits and punctuation, with no spaces";
    // Typed puts the token in the box. StoredProtected stores it through WriteApiToken.
    // StoredClear writes it straight into the settings key as plain text.
    enum class Arrives { Typed, StoredProtected, StoredClear };
    const struct {
        const char* label;
        std::wstring token;
        Arrives arrives;
    } cases[] = {
        {"U+010A",
         L"test\x010a"
         L"token",
         Arrives::Typed},
        {"U+010D",
         L"test\x010d"
         L"token",
         Arrives::Typed},
        {"e acute", L"caf\xe9-token", Arrives::Typed},
        {"blank inside", L"test token", Arrives::Typed},
        {"stored with a no-break space at its end", L"test-token\xa0", Arrives::StoredProtected},
        {"stored in clear with a blank inside", L"test token", Arrives::StoredClear},
    };
    for (const auto& c : cases) {
        // Each case starts with no panel and an empty stored token, so one case's token cannot
        // reach the next.
        ClosePanel();
        Setting(kKeyApiToken, L"");
        if (c.arrives == Arrives::StoredProtected)
            ASSERT_EQ(WriteApiToken(settings, c.token), TokenSave::Saved) << c.label;
        else if (c.arrives == Arrives::StoredClear)
            Setting(kKeyApiToken, c.token.c_str());
        ASSERT_NE(Open(), nullptr) << c.label;
        // With a bad token stored, this start-up refresh is what puts the refusal into the jobs
        // hint.
        ASSERT_TRUE(WaitForJobs()) << c.label << ": the start-up refresh";
        if (c.arrives == Arrives::Typed) {
            // A good token is stored first, so the refused save below can be seen to leave it as
            // it was.
            ASSERT_EQ(WriteApiToken(settings, L"kept-token"), TokenSave::Saved);
            SetDlgItemTextW(PanelWindow(), IDC_TOKEN, c.token.c_str());
            // A refresh an earlier panel left on its way makes a click do
            // nothing until its answer is in: click until one starts.
            ASSERT_TRUE(PumpUntil([this] {
                Click(IDC_REFRESH_JOBS);
                return IsWindowEnabled(Item(IDC_REFRESH_JOBS)) == FALSE;
            })) << c.label;
            // The refresh started by the click must end with the refusal shown in the jobs hint.
            ASSERT_TRUE(WaitForJobs()) << c.label;
        } else {
            EXPECT_EQ(TextOf(IDC_TOKEN), c.token) << c.label << ": the stored token is shown";
        }
        EXPECT_EQ(TextOf(IDC_JOBS_HINT), L"Could not load jobs: " + bad) << c.label << ": jobs";
        // The stored token is read before Save is pressed, so the refused save can be compared
        // against it.
        const std::wstring stored = ReadApiToken(settings);

        boxes.clear();
        Click(IDC_SAVE_TOKEN);
        ASSERT_EQ(boxes.size(), 1u) << c.label << ": save";
        EXPECT_EQ(boxes[0].text, bad) << c.label << ": save";
        EXPECT_EQ(boxes[0].caption, L"Zentrova Platform") << c.label << ": save";
        EXPECT_EQ(ReadApiToken(settings), stored) << c.label << ": the stored token stays";

        boxes.clear();
        Click(IDC_REFRESH_BALANCE);
        // The balance refusal arrives as an answer, like a real check would, and sets the line to
        // "Invalid token" as well as showing the box.
        ASSERT_TRUE(WaitForBalanceAnswer()) << c.label;
        EXPECT_EQ(TextOf(IDC_BALANCE), L"Invalid token") << c.label << ": balance line";
        ASSERT_EQ(boxes.size(), 1u) << c.label << ": balance";
        EXPECT_EQ(boxes[0].text, bad) << c.label << ": balance";
        EXPECT_EQ(boxes[0].caption, L"Zentrova Platform") << c.label << ": balance";

        boxes.clear();
        // Export & Send is refused with the same box before anything is sent.
        Click(IDC_EXPORT_SEND);
        ASSERT_EQ(boxes.size(), 1u) << c.label << ": export";
        EXPECT_EQ(boxes[0].text, bad) << c.label << ": export";
    }
    // Across all six cases, the service must have received no request at all.
    EXPECT_TRUE(service.Requests().empty()) << "no request carried a bad token";
}

TEST_F(PanelTest, BalanceRefreshShowsTheAnswer)
{
    // A 500 answer with this body makes the balance line read "Error", and the body is repeated in
    // the connection error box.
    fakeservice::Answer serverError;
    serverError.status = 500;
    serverError.body = "server busy";
    const struct {
        const wchar_t* label;
        const wchar_t* token;
        bool scripted;
        const wchar_t* line;
        std::wstring box;  // empty: none
    } cases[] = {
        {L"good token", L"  test-token ", false, L"3 of 5 conversions left today", L""},
        {L"refused token", L"wrong-token", false, L"Invalid token",
         L"Invalid token.\nUpdate your token at " + ServiceDashboardAddress()},
        {L"server error", L"test-token", true, L"Error", L"Connection error:\nserver busy"},
    };
    ASSERT_NE(Open(), nullptr);
    for (const auto& c : cases) {
        boxes.clear();
        if (c.scripted)
            service.Script("GET", "/api/balance", serverError);
        SetDlgItemTextW(PanelWindow(), IDC_TOKEN, c.token);
        Click(IDC_REFRESH_BALANCE);
        // These checks run right after the click, before any answer: the button is disabled, the
        // spinner runs, and the line shows the checking text.
        EXPECT_FALSE(IsWindowEnabled(Item(IDC_REFRESH_BALANCE))) << c.label << ": disabled while checking";
        EXPECT_TRUE(BalanceSpinnerOn()) << c.label << ": spinner while checking";
        EXPECT_EQ(TextOf(IDC_BALANCE), L"| Checking...") << c.label;
        ASSERT_TRUE(WaitForBalanceAnswer()) << c.label;
        EXPECT_FALSE(BalanceSpinnerOn()) << c.label << ": spinner stopped";
        EXPECT_EQ(TextOf(IDC_BALANCE), c.line) << c.label;
        // The good token gets no box. Each of the other two cases gets exactly one.
        ASSERT_EQ(boxes.size(), c.box.empty() ? 0u : 1u) << c.label;
        if (!c.box.empty()) {
            EXPECT_EQ(boxes[0].text, c.box) << c.label;
            EXPECT_EQ(boxes[0].caption, L"Zentrova Platform") << c.label;
            EXPECT_EQ(boxes[0].flags, UINT(MB_OK)) << c.label;
        }
    }
    const auto requests = service.Requests();
    // Three cases make three checks, and each one must send exactly one request.
    ASSERT_EQ(requests.size(), 3u) << "one request per check";
    // The token is typed, not saved. Checking the balance must leave the settings without a token
    // key.
    EXPECT_EQ(Stored(kKeyApiToken), L"<missing>") << "a check does not save the token";
}

TEST_F(PanelTest, BalanceRefreshWithoutTokenOnlyAsks)
{
    ASSERT_NE(Open(), nullptr);
    // A token made only of blanks and line breaks counts as empty. The panel asks for a token
    // without sending anything.
    SetDlgItemTextW(PanelWindow(), IDC_TOKEN, L" \r\n ");
    Click(IDC_REFRESH_BALANCE);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Enter an API token.") << "box";
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_REFRESH_BALANCE))) << "button stays enabled";
    EXPECT_FALSE(BalanceSpinnerOn()) << "no spinner";
    EXPECT_EQ(TextOf(IDC_BALANCE), L"-") << "line unchanged";
    EXPECT_TRUE(service.Requests().empty()) << "no request";
}

// A press, or a downloaded scene's offer, met while another operation holds
// the panel: the same words name what holds it.
TEST_F(PanelTest, WhatIsRefusedWhileBusySaysWhatHoldsThePanel)
{
    // The downloaded scene's path appears both in the offer and in the refusal that follows it.
    const std::wstring scene = (folder / L"Downloaded.max").wstring();
    const std::wstring offer = L"Saved:\n" + scene +
                               L"\n\nOpen it now? The current scene will be closed (you will be asked to save "
                               L"changes).";
    const struct {
        const char* label;
        BusyWork holder;
        bool pressExport;  // else a finished download offers its scene
        std::wstring refusal;
    } cases[] = {
        {"Export && Send while a scene is opened", BusyWork::SceneLoad, true,
         L"A scene is being opened. Press Export & Send when it has finished."},
        {"an offer while a scene is opened", BusyWork::SceneLoad, false,
         L"A scene is being opened. Open the scene when it has finished:\n" + scene},
        {"an offer while an export runs", BusyWork::Export, false,
         L"An export is running. Open the scene when it has finished:\n" + scene},
    };
    ASSERT_NE(Open(), nullptr);
    SetDlgItemTextW(PanelWindow(), IDC_TOKEN, kGoodToken);
    // Yes/no boxes are answered Yes, so the offer is accepted and the panel then meets the busy
    // state.
    SetMessageBoxFn([this](HWND, const std::wstring& text, const std::wstring& caption, UINT flags) {
        boxes.push_back({text, caption, flags});
        return (flags & MB_YESNO) ? IDYES : IDOK;
    });
    for (const auto& c : cases) {
        boxes.clear();
        {
            // BusyScope holds the given kind of work for the rest of this block. Acquired must be
            // true here, because nothing else holds the panel.
            BusyScope held(c.holder);
            ASSERT_TRUE(held.Acquired()) << c.label;
            if (c.pressExport) {
                Click(IDC_EXPORT_SEND);
            } else {
                // The download result is built by hand as though a worker had finished. release()
                // hands the record to OnDownloadResult, so the unique_ptr no longer deletes it.
                auto message = std::make_unique<DownloadMsg>();
                message->ok = true;
                message->maxPath = scene;
                OnDownloadResult(PanelWindow(), reinterpret_cast<LPARAM>(message.release()));
            }
        }
        // A press gets one box, the refusal. An offer gets two: the offer, then the refusal after
        // Yes.
        ASSERT_EQ(boxes.size(), c.pressExport ? 1u : 2u) << c.label;
        if (!c.pressExport) {
            EXPECT_EQ(boxes[0].text, offer) << c.label << ": the offer comes first";
        }
        EXPECT_EQ(boxes.back().text, c.refusal) << c.label;
        EXPECT_EQ(boxes.back().caption, L"Zentrova Platform") << c.label;
        EXPECT_EQ(boxes.back().flags, UINT(MB_OK)) << c.label;
        // A refused press must not leave Export & Send disabled.
        EXPECT_TRUE(IsWindowEnabled(Item(IDC_EXPORT_SEND))) << c.label << ": Export && Send stays enabled";
    }
    // No export got as far as its balance check, and no scene was closed or loaded.
    EXPECT_TRUE(service.Requests().empty()) << "no export reached its balance check";
    EXPECT_EQ(hostsim::SavePromptCount(), 0) << "no save prompt";
    EXPECT_TRUE(hostsim::SceneLoads().empty()) << "no scene loaded";
}

TEST_F(PanelTest, OpeningTwiceKeepsOnePanel)
{
    HWND first = Open();
    ASSERT_NE(first, nullptr);
    // A second Open returns the same window instead of creating another panel.
    EXPECT_EQ(Open(), first) << "the open panel is raised";
    EXPECT_EQ(CountPanels(owner), 1) << "one window";
}

TEST_F(PanelTest, EnterEscapeAndOtherNotificationsDoNothing)
{
    HWND panel = Open();
    ASSERT_NE(panel, nullptr);
    // IDOK and IDCANCEL are what Enter and Escape send to a dialog. Neither may close the panel.
    SendMessageW(panel, WM_COMMAND, IDOK, 0);
    SendMessageW(panel, WM_COMMAND, IDCANCEL, 0);
    // A double-click notification from the Save button must not count as a press.
    SendMessageW(panel, WM_COMMAND, MAKEWPARAM(IDC_SAVE_TOKEN, BN_DOUBLECLICKED), 0);
    EXPECT_TRUE(IsWindow(panel)) << "still open";
    EXPECT_TRUE(boxes.empty()) << "no button pressed";
    // A WM_NOTIFY from no known control must be answered with FALSE.
    EXPECT_EQ(SendMessageW(panel, WM_NOTIFY, 0, 0), 0) << "WM_NOTIFY answered FALSE";
}

TEST_F(PanelTest, SiteLinkOpensTheServiceAddress)
{
    std::vector<std::wstring> opened;
    // The opener only records the address, so no browser is started.
    SetOpenWebAddressFn([&](const std::wstring& address) { opened.push_back(address); });
    ASSERT_NE(Open(), nullptr);
    SendMessageW(PanelWindow(), WM_COMMAND, MAKEWPARAM(IDC_SITE_LINK, STN_CLICKED),
                 reinterpret_cast<LPARAM>(Item(IDC_SITE_LINK)));
    ASSERT_EQ(opened.size(), 1u);
    // The link opens the full base address, scheme included, not the host text it shows.
    EXPECT_EQ(opened[0], service.BaseUrl()) << "the service's base address";
}

TEST_F(PanelTest, AnExceptionInAHandlerBecomesABoxAndThePanelGoesOn)
{
    ASSERT_NE(Open(), nullptr);
    bool thrown = false;
    // The first box call throws, which makes the Save handler's own box fail. The error box is the
    // second call, and only it is recorded.
    SetMessageBoxFn([&](HWND, const std::wstring& text, const std::wstring& caption, UINT flags) {
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("disk on fire");
        }
        boxes.push_back({text, caption, flags});
        return IDOK;
    });
    SetDlgItemTextW(PanelWindow(), IDC_TOKEN, L"abc");
    Click(IDC_SAVE_TOKEN);
    // The box that threw is not recorded, so the error box is the only one.
    ASSERT_EQ(boxes.size(), 1u) << "the error box";
    EXPECT_EQ(boxes[0].text, L"Unexpected error: disk on fire");
    EXPECT_EQ(boxes[0].caption, L"Zentrova Platform - Error");
    EXPECT_EQ(boxes[0].flags, UINT(MB_ICONERROR));
    // The same press now succeeds, which shows that the exception left no state behind.
    Click(IDC_SAVE_TOKEN);
    ASSERT_EQ(boxes.size(), 2u) << "the panel still works";
    EXPECT_EQ(boxes[1].text, L"Token saved.");

    // No box can be had at all (as when memory is gone): the status line
    // says it, and nothing leaves the dialog procedure.
    int tries = 0;
    // Every box call throws bad_alloc, so the error box cannot be shown either.
    SetMessageBoxFn([&](HWND, const std::wstring&, const std::wstring&, UINT) -> int {
        ++tries;
        throw std::bad_alloc();
    });
    bool escaped = false;
    // The try block catches anything that escaped the dialog procedure through the synchronous
    // click.
    try {
        Click(IDC_SAVE_TOKEN);
    } catch (...) {
        escaped = true;
    }
    EXPECT_FALSE(escaped) << "an exception left the dialog procedure";
    // Two tries are expected: the handler's box, then the box for its error. No third attempt is
    // made.
    EXPECT_EQ(tries, 2) << "the box of the handler, then the box of the error";
    // When no box can be shown at all, the status line is the fallback that reports the error.
    EXPECT_EQ(TextOf(IDC_STATUS), L"Unexpected error.") << "the status line, when no box can be shown";
}

TEST_F(PanelTest, BothWaysOfClosingStopEverythingAndAReopenedPanelWorks)
{
    const struct {
        const wchar_t* label;
        bool hostEndsEditing;
    } cases[] = {{L"close command", false}, {L"host end-edit", true}};
    for (const auto& c : cases) {
        HWND panel = Open();
        ASSERT_NE(panel, nullptr) << c.label;
        // The cancel flag is cleared first, so setting it on close can be seen.
        DownloadCancelFlag() = false;
        // A jobs timer, a progress line with its spinner, and a balance check still in flight are
        // all set going before the panel closes.
        SetTimer(panel, TIMER_JOBS_REFRESH, kJobsRefreshPeriodMs, nullptr);
        ShowProgress(panel, 10, L"Working", true);
        SetDlgItemTextW(panel, IDC_TOKEN, kGoodToken);
        Click(IDC_REFRESH_BALANCE);  // answer still on its way when the panel closes
        // Both spinners must run before closing, or the checks after closing would prove nothing.
        ASSERT_TRUE(StatusSpinnerOn() && BalanceSpinnerOn()) << c.label;
        if (c.hostEndsEditing)
            ClosePanel();
        else
            SendMessageW(panel, WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(panel)) << c.label << ": window destroyed";
        // The panel handle must be forgotten, so a later Open creates a new window.
        EXPECT_EQ(PanelWindow(), nullptr) << c.label << ": handle forgotten";
        EXPECT_TRUE(DownloadCancelFlag()) << c.label << ": download cancelled";
        EXPECT_FALSE(StatusSpinnerOn()) << c.label << ": status spinner stopped";
        EXPECT_FALSE(BalanceSpinnerOn()) << c.label << ": balance spinner stopped";

        // The earlier panel's answer reaches the reopened one.
        ASSERT_NE(Open(), nullptr) << c.label;
        // The answer to the check started before closing is handled by the reopened panel, which
        // changes the line from "-".
        ASSERT_TRUE(PumpUntil([this] { return TextOf(IDC_BALANCE) != L"-"; })) << c.label;
        EXPECT_EQ(TextOf(IDC_BALANCE), L"3 of 5 conversions left today") << c.label;
        SetDlgItemTextW(PanelWindow(), IDC_TOKEN, kGoodToken);
        // The line is reset to "-" so that the new check's answer has to write it again.
        SetDlgItemTextW(PanelWindow(), IDC_BALANCE, L"-");
        Click(IDC_REFRESH_BALANCE);
        ASSERT_TRUE(WaitForBalanceAnswer()) << c.label << ": the reopened panel checks again";
        EXPECT_EQ(TextOf(IDC_BALANCE), L"3 of 5 conversions left today") << c.label;
        ClosePanel();
    }
    // Closing once more with no panel open must do nothing.
    ClosePanel();
    EXPECT_EQ(PanelWindow(), nullptr) << "closing with no panel does nothing";
}

TEST_F(PanelTest, AnswerForAClosedPanelIsDroppedQuietly)
{
    ASSERT_NE(Open(), nullptr);
    // The results window was created when the panel opened, and it lives on after the panel
    // closes.
    HWND results = WorkerResultsWindow();
    ASSERT_NE(results, nullptr) << "made when the panel opened";
    ClosePanel();
    // SendMessageW handles the message before it returns, so the checks below come after the late
    // answer is processed.
    auto* message = new BalanceMsg;
    message->error = L"late";
    SendMessageW(results, WM_APP_BALANCE_RESULT, 0, reinterpret_cast<LPARAM>(message));
    EXPECT_TRUE(boxes.empty()) << "no box without a panel";
    EXPECT_EQ(PanelWindow(), nullptr) << "nothing reopened";
}

// A jobs answer still queued for the results window when the plug-in shuts
// down is handled there and then, without a panel: its record is freed and the
// refresh counts as ended, so a panel opened later refreshes again. Destroyed
// with the window, the message would take its record and the flag with it.
TEST_F(PanelTest, ResultsQueuedAtShutdownAreHandledWithoutAPanel)
{
    ASSERT_NE(Open(), nullptr);
    SetDlgItemTextW(PanelWindow(), IDC_TOKEN, kGoodToken);
    Click(IDC_REFRESH_JOBS);
    const HWND results = WorkerResultsWindow();
    MSG queued = {};
    // Polling with PM_NOREMOVE leaves the worker's answer in the queue while the test waits for
    // it, sleeping 10 ms between polls.
    testbounds::WaitUntil(
        [&] { return PeekMessageW(&queued, results, WM_APP_JOBS_RESULT, WM_APP_JOBS_RESULT, PM_NOREMOVE) != FALSE; },
        [] { Sleep(10); });
    ASSERT_EQ(queued.message, WM_APP_JOBS_RESULT) << "the worker's answer is queued, not yet handled";

    // Shutting down must handle the queued answer itself: free its record and mark the refresh as
    // ended.
    ShutdownPanel();
    EXPECT_FALSE(IsWindow(results)) << "the results window is gone";
    // A null window makes PeekMessageW look through the thread's whole queue, not just one
    // window's messages.
    EXPECT_FALSE(PeekMessageW(&queued, nullptr, WM_APP_JOBS_RESULT, WM_APP_JOBS_RESULT, PM_NOREMOVE))
        << "nothing left queued";

    ASSERT_NE(Open(), nullptr) << "opened after a new start";
    SetDlgItemTextW(PanelWindow(), IDC_TOKEN, kGoodToken);
    Click(IDC_REFRESH_JOBS);
    // If the first refresh still counted as running, this click would start nothing and the button
    // would stay enabled.
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_REFRESH_JOBS))) << "the later panel refreshes again";
    ASSERT_TRUE(WaitForJobs()) << "its answer";
    // Two requests are expected, one for each Refresh click: the one before shutdown and the one
    // after.
    EXPECT_EQ(service.Requests().size(), 2u) << "two requests";
    // The service lists no jobs here, so the hint gives the empty-list text.
    EXPECT_EQ(TextOf(IDC_JOBS_HINT), L"No jobs yet - use Export to 3ds Max in the Blender add-on");
}

}  // namespace
