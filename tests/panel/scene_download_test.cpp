// Downloading a finished job against the stand-in service and the stand-in
// tar.exe: the scene found in the listing, the offer to open it, failures
// that keep or remove the right files, and the progress line.
#include "hostsim/scene_files.h"
#include "panel/archive_listing.h"
#include "panel/jobs_and_download.h"
#include "panel/jobs_refresh.h"
#include "panel/panel_messages.h"
#include "panel/scene_download.h"
#include "panel_fixture.h"
#include "zip_archive.h"

#include <commctrl.h>

namespace fs = std::filesystem;

namespace {

// Each case gives a listing, one archive path per line as tar prints it, and the scene
// FindSceneInListing should pick. That scene is the first entry ending in .max whose every part
// names a plain file or folder inside the destination, with slashes turned to backslashes, or an
// empty string when none qualifies. In the first case the two folder lines end in a slash and are
// passed over, so scene/sub/Kitchen.max wins and the later other.max is never reached.
TEST(FindSceneInListing, FirstSceneInsideTheFolder)
{
    const struct {
        const char* label;
        const char* listing;
        const wchar_t* scene;
    } cases[] = {
        {"folders first, scene in a sub-folder", "scene/\nscene/maps/\nscene/sub/Kitchen.max\nother.max\n",
         L"scene\\sub\\Kitchen.max"},
        {"upper-case extension, CR LF", "maps/a.png\r\nHALL.MAX\r\n", L"HALL.MAX"},
        {"bare .max is no scene; trailing blanks cut", ".max\nb.max  \r\n", L"b.max"},
        {"entries leaving the folder are passed over",
         "../evil.max\nC:/x.max\n/abs.max\nok/../../x.max\n\\\\srv\\a.max\ngood.max\n", L"good.max"},
        {"UTF-8 name", "caf\xc3\xa9.max", L"caf\u00e9.max"},
        {"no scene", "readme.txt\nmaps/\n", L""},
        {"empty listing", "", L""},
        // Each part is judged by the name Windows gives what tar creates for it.
        {"a device as the scene", "CON.max\nok.max\n", L"ok.max"},
        {"a device in lower case", "nul.max\nok.max\n", L"ok.max"},
        {"a device as a folder", "sub/NUL.max\nNUL/a.max\nok.max\n", L"ok.max"},
        {"COM and LPT devices", "com1.max\nLPT9/a.max\nCOM\xc2\xb9.max\nok.max\n", L"ok.max"},
        {"a device before a blank", "CON .max\nok.max\n", L"ok.max"},
        {"a device before a dot, as a folder", "sub/NUL./a.max\nok.max\n", L"ok.max"},
        {"a device with a trailing dot", "AUX.max.\nok.max\n", L"ok.max"},
        {"the console's input and output as the scene", "Kitchen/CONIN$.max\nconout$.max\nCONIN$ .max\nok.max\n",
         L"ok.max"},
        {"a console device as a folder", "CONOUT$/a.max\nsub/conin$./b.max\nok.max\n", L"ok.max"},
        {"not a device", "CONSOLE.max\n", L"CONSOLE.max"},
        {"not a console device", "CONIN.max\n", L"CONIN.max"},
        {"a trailing dot is dropped", "dot.max.\n", L"dot.max"},
        {"trailing dots and blanks are dropped", "dot.max. .\n", L"dot.max"},
        {"a folder's trailing dot and blank are dropped", "sub. /a.max\n", L"sub\\a.max"},
        {"a bare .max after the drop is no scene", ".max.\nok.max\n", L"ok.max"},
        {"dots and a blank after .. still lead out", ".. /x.max\n... /y.max\nsub/.../z.max\nok.max\n", L"ok.max"},
        {"a part of only blanks", "sub/ /a.max\nok.max\n", L"ok.max"},
        {"the current folder stays", "./scene.max\n", L".\\scene.max"},
        {"a control character", "a\x01.max\nsub\tx/b.max\nc\rd.max\ne\x7f.max\nok.max\n", L"ok.max"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindSceneInListing(c.listing), c.scene) << c.label;
}

// Three jobs in list order: row 0 is ready, row 1 is still processing and row 2 failed with its
// own error text. The tests select rows by these positions.
const char kJobs[] = "[{\"job_type\":\"blender2max\",\"job_id\":\"j1\",\"job_name\":\"Kitchen\",\"status\":\"ready\"},"
                     "{\"job_type\":\"blender2max\",\"job_id\":\"j2\",\"status\":\"processing\"},"
                     "{\"job_type\":\"blender2max\",\"job_id\":\"j3\",\"status\":\"error\",\"error\":\"Too big\"}]";

// The request of job j1's archive.
const char kJ1Archive[] = "/node/api/v1/jobs/j1/assets";

// Each test starts with the panel open, a token entered and the job list refreshed from kJobs. The
// picker and message box are replaced, so a test decides the picked folder and the yes-or-no
// answer and can read back what was shown.
class SceneDownloadTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        dest = folder / L"out";
        fs::create_directories(dest);
        // Set before the panel opens, so the refresh below lists these three jobs.
        service.SetJobsJson(kJobs);
        // The picker reports a cancel when pick is empty. Every title and start folder it is
        // opened with is kept for the checks.
        SetPickFolderFn([this](HWND, const std::wstring& title, const std::wstring& start, std::wstring& picked) {
            pickTitles.push_back(title);
            pickStarts.push_back(start);
            picked = pick;
            return !pick.empty();
        });
        // Every box is recorded. A box whose flags carry the MB_YESNO bit gets the test's answer;
        // any other is treated as dismissed with OK.
        SetMessageBoxFn([this](HWND, const std::wstring& text, const std::wstring& caption, UINT flags) {
            boxes.push_back({text, caption, flags});
            return flags & MB_YESNO ? answer : IDOK;
        });
        ASSERT_NE(Open(), nullptr);
        SetDlgItemTextW(PanelWindow(), IDC_TOKEN, L"test-token");
        Click(IDC_REFRESH_JOBS);
        // The refresh must have filled the rows before any test selects one by index.
        ASSERT_TRUE(WaitForJobs());
        // Assigned after the refresh, so by default every download lands in dest.
        pick = dest.wstring();
    }

    // Marks one row selected through the list-view message, as a click would leave it.
    void Select(int row)
    {
        LVITEMW item = {};
        item.stateMask = LVIS_SELECTED;
        item.state = LVIS_SELECTED;
        SendMessageW(Item(IDC_JOB_LIST), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }

    // The Download & Open button being enabled again is taken as the sign that the download run is
    // over.
    bool DownloadAndWait()
    {
        Click(IDC_DOWNLOAD_OPEN);
        return PumpUntil([this] { return IsWindowEnabled(Item(IDC_DOWNLOAD_OPEN)) != FALSE; });
    }

    fs::path dest;
    std::wstring pick;
    // IDYES by default, so the offer to open the scene is accepted unless a test changes it.
    int answer = IDYES;
    std::vector<std::wstring> pickTitles, pickStarts;
};

// Folder entries carry no content. The two files hold short marker bytes that the tests read back
// to prove unpacking.
const std::vector<ziparchive::Entry> kScene = {
    {"Kitchen/", ""}, {"Kitchen/maps/", ""}, {"Kitchen/maps/wood.png", "png"}, {"Kitchen/Kitchen.max", "scene"}};

// A ready job is unpacked into the picked folder whatever the answer. Only a yes leads to the
// host's save prompt, and only a save prompt that lets the load go on loads the scene.
TEST_F(SceneDownloadTest, YesAsksToSaveThenLoadsTheScene)
{
    // answer is the reply to the open offer, and saveGoesOn is whether the host's save-changes
    // prompt lets the load continue. prompts and loaded are what the host should have seen.
    const struct {
        const char* label;
        int answer;
        bool saveGoesOn;
        int prompts;
        bool loaded;
    } cases[] = {
        {"yes", IDYES, true, 1, true},
        {"no", IDNO, true, 0, false},
        {"yes, save prompt cancelled", IDYES, false, 1, false},
    };
    service.SetArchive("j1", ziparchive::WriteZip(kScene));
    // A folder stored earlier, so the first picker must start there.
    Setting(kKeyB2mFolder, L"C:\\Earlier");
    for (const auto& c : cases) {
        // Clears the host's recorded prompts and loads, so each case counts only its own.
        hostsim::Reset();
        hostsim::SetSavePromptAnswer(c.saveGoesOn);
        boxes.clear();
        answer = c.answer;
        Select(0);
        ASSERT_TRUE(DownloadAndWait()) << c.label;
        const std::wstring scene = dest.wstring() + L"\\Kitchen\\Kitchen.max";
        EXPECT_EQ(FileBytes(scene), "scene") << c.label << ": unpacked";
        EXPECT_EQ(FileBytes(dest / L"Kitchen" / L"maps" / L"wood.png"), "png") << c.label << ": maps unpacked";
        // The downloaded archive is removed after a successful unpack, whatever the answer to the
        // offer.
        EXPECT_FALSE(fs::exists(dest / L"j1_max.zip")) << c.label << ": zip deleted";
        EXPECT_EQ(TextOf(IDC_STATUS), L"Saved: " + scene) << c.label;
        ASSERT_EQ(boxes.size(), 1u) << c.label;
        EXPECT_EQ(boxes[0].text, L"Saved:\n" + scene +
                                     L"\n\nOpen it now? The current scene will be closed (you will be asked to "
                                     L"save changes).")
            << c.label;
        EXPECT_EQ(boxes[0].flags, UINT(MB_YESNO | MB_ICONQUESTION)) << c.label;
        EXPECT_EQ(hostsim::SavePromptCount(), c.prompts) << c.label;
        ASSERT_EQ(hostsim::SceneLoads().size(), c.loaded ? 1u : 0u) << c.label;
        if (c.loaded) {
            EXPECT_EQ(hostsim::SceneLoads()[0].path, scene) << c.label;
            EXPECT_TRUE(hostsim::SceneLoads()[0].refresh) << c.label;
        }
    }
    // The stored folder is used only for the first pick. After that the picker starts at the
    // folder picked last, which is dest each time.
    ASSERT_EQ(pickStarts.size(), 3u) << "one pick per download";
    EXPECT_EQ(pickStarts[0], L"C:\\Earlier") << "first start: the stored folder";
    EXPECT_EQ(pickStarts[1], dest.wstring()) << "then the last pick";
    EXPECT_EQ(pickTitles[0], L"Where to save the 3ds Max scene (a folder with the .max and maps)") << "title";
    EXPECT_EQ(Stored(kKeyB2mFolder), dest.wstring()) << "pick stored";
}

TEST_F(SceneDownloadTest, RefusalsAndFailures)
{
    // Content tar cannot unpack, for the damaged-archive case.
    service.SetArchive("j1", "this is no zip");
    fakeservice::Answer missing;
    missing.status = 404;
    missing.body = "no such job";
    missing.contentType = "text/plain";
    // Where the download would land in dest. It is checked after each case for whether it
    // survived.
    const std::wstring zip = dest.wstring() + L"\\j1_max.zip";
    // Each case either stops before downloading, leaving the status alone, or fails later with the
    // status set to the failure line. zipKept says whether the downloaded file should remain.
    const struct {
        const wchar_t* label;
        int row;
        const wchar_t* token;
        bool scripted404;
        std::wstring box;
        const wchar_t* status;  // null: unchanged
        bool zipKept;
    } cases[] = {
        {L"no selection", -1, L"test-token", false, L"Select a job in the list.", nullptr, false},
        {L"processing", 1, L"test-token", false, L"This job is not ready: Processing...", nullptr, false},
        {L"error with its text", 2, L"test-token", false, L"This job is not ready: Error\n\nToo big", nullptr, false},
        {L"no token", 0, L" ", false, L"Enter an API token.", nullptr, false},
        {L"a token no request may carry", 0, L"test token", false,
         L"Download failed:\nInvalid token: it may contain only letters (A-Z, a-z), digits and punctuation, with no "
         L"spaces",
         L"Download failed.", false},
        {L"damaged archive", 0, L"test-token", false,
         L"Download failed:\nCould not unpack the archive (tar.exe exit 1). The zip is kept: " + zip,
         L"Download failed.", true},
        {L"service refuses", 0, L"test-token", true, L"Download failed:\nServer returned HTTP 404", L"Download failed.",
         false},
    };
    for (const auto& c : cases) {
        boxes.clear();
        std::error_code ignored;
        // Clears any file left by an earlier case, so zipKept is judged on this case alone.
        fs::remove(zip, ignored);
        // Index -1 applies the item state to every row. With a state of zero this clears all
        // selection, which the no-selection case needs and the other cases then replace.
        SendMessageW(Item(IDC_JOB_LIST), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), [] {
            static LVITEMW none = {};
            none.stateMask = LVIS_SELECTED;
            return reinterpret_cast<LPARAM>(&none);
        }());
        if (c.row >= 0)
            Select(c.row);
        // Scripted only in the last case, so the earlier damaged-archive case still receives the
        // archive set above.
        if (c.scripted404)
            service.Script("GET", kJ1Archive, missing);
        SetDlgItemTextW(PanelWindow(), IDC_TOKEN, c.token);
        // Set before each press, so a refusal that leaves the status alone can be told from a
        // failure that writes "Download failed.".
        SetDlgItemTextW(PanelWindow(), IDC_STATUS, L"Ready.");
        ASSERT_TRUE(DownloadAndWait()) << c.label;
        ASSERT_EQ(boxes.size(), 1u) << c.label;
        EXPECT_EQ(boxes[0].text, c.box) << c.label;
        EXPECT_EQ(boxes[0].caption, L"Zentrova Platform") << c.label;
        EXPECT_EQ(TextOf(IDC_STATUS), c.status ? c.status : L"Ready.") << c.label;
        EXPECT_EQ(fs::exists(zip), c.zipKept) << c.label << ": zip";
        EXPECT_FALSE(fs::exists(zip + L".part")) << c.label << ": no partial file";
    }
    // Only the bad-token, damaged-archive and 404 cases reach the picker. So the selection, job
    // state and blank token are checked before it, while the token's characters are checked after
    // it.
    EXPECT_EQ(pickStarts.size(), 3u) << "the picker opens only for a ready job with a token";
}

TEST_F(SceneDownloadTest, AFailedDownloadKeepsAnEarlierFileOfTheSameName)
{
    const fs::path zip = dest / L"j1_max.zip";
    // An earlier file under the name the download would use.
    std::ofstream(zip, std::ios::binary) << "earlier";
    fakeservice::Answer broken;
    broken.body = "short";
    // The answer announces 100000 bytes but sends only five, so the transfer ends short and fails.
    broken.length = fakeservice::LengthMode::Announce;
    broken.announcedLength = 100000;
    service.Script("GET", kJ1Archive, broken);
    Select(0);
    ASSERT_TRUE(DownloadAndWait());
    EXPECT_EQ(TextOf(IDC_STATUS), L"Download failed.") << "status";
    // The failed transfer must not overwrite the existing zip, and its partial file must be gone.
    EXPECT_EQ(FileBytes(zip), "earlier") << "earlier file untouched";
    EXPECT_FALSE(fs::exists(dest / L"j1_max.zip.part")) << "no partial file";
}

TEST_F(SceneDownloadTest, TarMissingKeepsTheZip)
{
    // Locates tar.exe in the system folder and renames it, so unpacking cannot start. Renaming it
    // needs write access there.
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring tar = std::wstring(system) + L"\\tar.exe";
    const std::wstring away = tar + L".away";
    ASSERT_TRUE(MoveFileW(tar.c_str(), away.c_str())) << "tar.exe moved away";
    service.SetArchive("j1", ziparchive::WriteZip(kScene));
    Select(0);
    const bool done = DownloadAndWait();
    // Put back before any assertion, so a failing check does not leave tar.exe renamed.
    MoveFileW(away.c_str(), tar.c_str());
    ASSERT_TRUE(done);
    const std::wstring zip = dest.wstring() + L"\\j1_max.zip";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              L"Download failed:\nCould not unpack the archive (tar.exe exit 4294967295). The zip is kept: " + zip)
        << "box";
    EXPECT_EQ(boxes[0].flags, UINT(MB_ICONERROR)) << "error box";
    EXPECT_TRUE(fs::exists(zip)) << "zip kept";
}

// The test prefix maps drive Q: to an empty folder of its own.
TEST_F(SceneDownloadTest, ADriveRootDestinationUnpacks)
{
    // A drive root, which already ends in a backslash, as the destination.
    pick = L"Q:\\";
    service.SetArchive("j1", ziparchive::WriteZip({{"zv_root_scene/", ""}, {"zv_root_scene/Hall.max", "hall"}}));
    answer = IDNO;
    Select(0);
    ASSERT_TRUE(DownloadAndWait());
    // On failure the message shows the box text, when a box was shown, since it carries the
    // reason.
    EXPECT_EQ(TextOf(IDC_STATUS), L"Saved: Q:\\zv_root_scene\\Hall.max") << (boxes.empty() ? L"status" : boxes[0].text);
    EXPECT_EQ(FileBytes(L"Q:\\zv_root_scene\\Hall.max"), "hall") << "unpacked at the root";
    EXPECT_FALSE(fs::exists(L"Q:\\j1_max.zip")) << "zip deleted";
    std::error_code ignored;
    // Removes what the test unpacked, so the drive is empty again for later runs.
    fs::remove_all(L"Q:\\zv_root_scene", ignored);
}

TEST_F(SceneDownloadTest, ClosingThePanelCancelsAndRemovesThePartialFile)
{
    fakeservice::Answer slow;
    // 64 MiB sent in pieces with 5 ms between them, so the download is still running when the
    // panel is closed.
    slow.streamBytes = 64ull << 20;
    slow.pieceDelayMs = 5;
    slow.contentType = "application/zip";
    service.Script("GET", kJ1Archive, slow);
    Select(0);
    Click(IDC_DOWNLOAD_OPEN);
    // Waits for the first progress line, so the close lands mid-transfer.
    ASSERT_TRUE(PumpUntil([this] { return TextOf(IDC_STATUS).rfind(L"Downloading... ", 0) == 0; }))
        << "progress arrives";
    ClosePanel();
    // Both the partial file and any final zip must vanish. The pump gives the cancelled worker
    // time to finish.
    ASSERT_TRUE(PumpUntil([this] {
        return !fs::exists(dest / L"j1_max.zip.part") && !fs::exists(dest / L"j1_max.zip");
    })) << "nothing left";
    EXPECT_TRUE(boxes.empty()) << "no box for a cancelled download";
}

// A worker whose answer comes after the plug-in shut down finds the results
// window gone and frees its result unseen. Its running flag must end with it,
// or the panel opened later never refreshes or downloads again.
TEST_F(SceneDownloadTest, AResultThatCannotBePostedEndsItsWorker)
{
    service.SetArchive("j1", ziparchive::WriteZip(kScene));
    // No stops the download case from loading a scene into the host.
    answer = IDNO;
    const struct {
        const char* label;
        int button;        // starts the worker
        const char* path;  // what the worker asks the service for
    } cases[] = {
        {"jobs refresh", IDC_REFRESH_JOBS, "/node/api/v1/jobs"},
        {"download", IDC_DOWNLOAD_OPEN, "/node/api/v1/jobs/j1/assets"},
    };
    for (const auto& c : cases) {
        const size_t before = service.Requests().size();
        // The service takes the request but withholds its answer until released, so the worker is
        // still waiting when the panel shuts down.
        service.HoldAnswers();
        Select(0);
        Click(c.button);
        // One new request shows the worker has started and is now blocked on its answer.
        ASSERT_TRUE(PumpUntil([&] { return service.Requests().size() == before + 1; }))
            << c.label << ": the worker waits for its answer";
        ShutdownPanel();
        // Released only after the shutdown, so the worker's answer arrives with no results window
        // to post to.
        service.ReleaseAnswers();

        ASSERT_NE(Open(), nullptr) << c.label;
        SetDlgItemTextW(PanelWindow(), IDC_TOKEN, L"test-token");
        RefreshJobsListView(PanelWindow(), 0);  // the rows as last received, the ready job picked
        // Pressed again until the earlier worker has ended: a press while it
        // runs does nothing.
        ASSERT_TRUE(PumpUntil([&] {
            if (IsWindowEnabled(Item(c.button)))
                Click(c.button);
            return service.Requests().size() == before + 2;
        })) << c.label
            << ": the panel opened later starts it again";
        // The second request must be the same kind the case started, made by the reopened panel.
        EXPECT_EQ(service.Requests()[before + 1].path, c.path) << c.label;
        ASSERT_TRUE(PumpUntil([&] { return IsWindowEnabled(Item(c.button)) != FALSE; }))
            << c.label << ": its result is handled";
    }
}

// The centre of a row of the list, as a mouse message's position.
LPARAM RowCentre(HWND list, int row)
{
    // LVM_GETITEMRECT reads which rectangle to return from the left member on input, so
    // LVIR_BOUNDS goes there before the call.
    RECT bounds = {};
    bounds.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
    // Packs x into the low word and y into the high word, as a mouse message's lParam expects. For
    // bounds 0 to 200 across and 20 to 36 down, that is x 100 and y 28.
    return MAKELPARAM((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
}

// A double-click on the job's row that arrives while the download starts,
// after the folder picker closed and before "Downloading <job>..." is drawn
// (the line lets waiting messages through), finds the download running: the
// job is fetched once, into one file, and its outcome told once.
TEST_F(SceneDownloadTest, ADoubleClickWhileTheDownloadStartsStartsNoSecond)
{
    const struct {
        const char* label;
        bool byDoubleClick;  // the first press too is a double-click on the row
    } cases[] = {
        {"Download && Open pressed", false},
        {"the row double-clicked", true},
    };
    service.SetArchive("j1", ziparchive::WriteZip(kScene));
    answer = IDNO;
    const HWND list = Item(IDC_JOB_LIST);
    const std::wstring scene = dest.wstring() + L"\\Kitchen\\Kitchen.max";
    const auto downloads = [this] {
        size_t count = 0;
        for (const auto& request : service.Requests())
            count += request.path == "/node/api/v1/jobs/j1/assets" ? 1 : 0;
        return count;
    };
    // The user's fast second double-click reaches the list while the picker
    // closes; it waits in the queue, as a real one would.
    bool clicked = false;
    // Setting null returns the fixture's picker, which the wrapper below still calls for the
    // actual pick.
    const PickFolderFn pickAnswer = SetPickFolderFn(nullptr);
    // Posts the second double-click once, from inside the picker. It waits in the queue and is
    // delivered only when messages are pumped after the picker returns.
    SetPickFolderFn([&](HWND owner, const std::wstring& title, const std::wstring& start, std::wstring& picked) {
        if (!clicked)
            PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, RowCentre(list, 0));
        clicked = true;
        return pickAnswer(owner, title, start, picked);
    });
    for (const auto& c : cases) {
        clicked = false;
        boxes.clear();
        pickTitles.clear();
        // Removes the earlier case's unpacked folder, so the file check reads this case's result.
        fs::remove_all(dest / L"Kitchen");
        // The service keeps requests across cases, so they are counted from here for each case.
        const size_t before = downloads();
        Select(0);
        if (c.byDoubleClick)
            SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, RowCentre(list, 0));
        else
            Click(IDC_DOWNLOAD_OPEN);
        ASSERT_TRUE(PumpUntil([this] { return IsWindowEnabled(Item(IDC_DOWNLOAD_OPEN)) != FALSE; }))
            << c.label << ": the download ends";
        EXPECT_TRUE(clicked) << c.label << ": the folder was asked for, with the double-click made meanwhile";
        EXPECT_EQ(pickTitles.size(), 1u) << c.label << ": the folder is asked for once";
        EXPECT_EQ(downloads(), before + 1) << c.label << ": one download request reached the service";
        EXPECT_EQ(TextOf(IDC_STATUS), L"Saved: " + scene) << c.label << ": the status line tells it saved";
        std::vector<std::wstring> told;
        for (const RecordedBox& box : boxes)
            told.push_back(box.text);
        EXPECT_EQ(told, std::vector<std::wstring>{L"Saved:\n" + scene +
                                                  L"\n\nOpen it now? The current scene will be closed (you will be "
                                                  L"asked to save changes)."})
            << c.label << ": the outcome told once, by the offer to open the scene";
        for (const std::wstring& text : told)
            EXPECT_EQ(text.find(L"Download failed"), std::wstring::npos) << c.label << ": no failure told";
        EXPECT_EQ(FileBytes(scene), "scene") << c.label << ": unpacked";
        EXPECT_FALSE(fs::exists(dest / L"j1_max.zip.part")) << c.label << ": no partial file";
    }
}

TEST_F(SceneDownloadTest, ProgressLineWithAndWithoutALength)
{
    const struct {
        const char* label;
        // A percent of -1 marks an unknown length. mebibytes is the count shown in the status
        // line.
        WPARAM percent;
        LPARAM mebibytes;
        int position;
        const wchar_t* text;
    } cases[] = {
        {"known length", 42, 3, 42, L"Downloading... 3 MB"},
        {"no length", static_cast<WPARAM>(-1), 7, 50, L"Downloading... 7 MB"},
    };
    for (const auto& c : cases) {
        OnDownloadProgress(PanelWindow(), c.percent, c.mebibytes);
        EXPECT_EQ(SendMessageW(Item(IDC_PROGRESS), PBM_GETPOS, 0, 0), c.position) << c.label;
        EXPECT_EQ(TextOf(IDC_STATUS), c.text) << c.label;
    }
}

// The worker posts one progress message per whole mebibyte, and one more for
// the last piece even when it lands in the mebibyte last reported.
TEST(DownloadProgress, OnePerMebibyteAndOneForTheLastPiece)
{
    // A window used only as the target of the posted progress messages.
    HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // total is 3 MiB plus 100 bytes, 3145828 bytes.
    const uint64_t mib = 1048576, total = 3 * mib + 100;
    // Percents are truncated: half a mebibyte of 3145828 is 16.6 percent, posted as 16, and
    // 1048576 bytes give 33. 3145728 bytes give 99, while the full total gives 100 in mebibyte 3,
    // posted although 3 was just reported. Without a length the percent is -1, and 200 bytes share
    // mebibyte 0 with 100.
    const struct {
        const char* label;
        uint64_t received, total;
        bool posted;
        WPARAM percent;
        LPARAM mebibytes;
    } cases[] = {
        {"first piece", mib / 2, total, true, 16, 0},
        {"same mebibyte", mib - 1, total, false, 0, 0},
        {"next mebibyte", mib, total, true, 33, 1},
        {"two mebibytes further", 3 * mib, total, true, 99, 3},
        {"last piece in the same mebibyte", total, total, true, 100, 3},
        {"no length", 100, 0, true, static_cast<WPARAM>(-1), 0},
        {"no length, same mebibyte", 200, 0, false, 0, 0},
    };
    // Leaves 9 MiB as the last reported count, so the first case's mebibyte 0 differs from it and
    // must post.
    DownloadProgress(window, 9 * mib, 0);  // a known last count, whatever ran before
    MSG message = {};
    // Drains the message that call posted, so each case sees only its own.
    while (PeekMessageW(&message, window, WM_APP_DOWNLOAD_PROGRESS, WM_APP_DOWNLOAD_PROGRESS, PM_REMOVE)) {
    }
    for (const auto& c : cases) {
        // PeekMessageW with PM_REMOVE both checks for the message and consumes it, which keeps the
        // next case clean.
        DownloadProgress(window, c.received, c.total);
        const bool posted =
            PeekMessageW(&message, window, WM_APP_DOWNLOAD_PROGRESS, WM_APP_DOWNLOAD_PROGRESS, PM_REMOVE) != FALSE;
        EXPECT_EQ(posted, c.posted) << c.label;
        if (posted) {
            EXPECT_EQ(message.wParam, c.percent) << c.label;
            EXPECT_EQ(message.lParam, c.mebibytes) << c.label;
        }
    }
    DestroyWindow(window);
}

}  // namespace
