// The panel's three workers, and the handlers of their results, with each
// allocation failing in turn. Wherever memory ran out, the panel stops
// waiting (its button enabled, its spinner stopped, a new run starts), says
// that the work failed, and no partial download stays; the next run works.
// A program of its own: it replaces operator new, and its shards run as
// processes beside the other tests.
#include "panel/balance_check.h"
#include "panel/jobs_refresh.h"
#include "panel/panel_messages.h"
#include "panel/scene_download.h"
#include "panel/status_area.h"
#include "panel/worker_results_window.h"
#include "panel_memory_fixture.h"
#include "service/service_address.h"

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Worker { Balance, Jobs, Download };

struct WorkerCase {
    const char* label;
    Worker worker;
    int button;        // starts it, disabled while it runs
    UINT result;       // the message its result comes with
    const char* path;  // of its request
    int outcomeLine;   // where the panel tells how it ended
    const wchar_t* failedLine;
    const wchar_t* failedBox;  // null: none
    // When memory ran out once the request had gone out, the request's own
    // answer tells it (null: the worker has no such request).
    const wchar_t* answerLostLine;
    const wchar_t* answerLostBox;
};

const WorkerCase kWorkers[] = {
    {"balance", Worker::Balance, IDC_REFRESH_BALANCE, WM_APP_BALANCE_RESULT, "/api/balance", IDC_BALANCE, L"Error",
     L"Connection error:\nout of memory", L"Error",
     L"Connection error:\nOut of memory while reading the server's answer"},
    {"jobs list", Worker::Jobs, IDC_REFRESH_JOBS, WM_APP_JOBS_RESULT, "/node/api/v1/jobs", IDC_JOBS_HINT,
     L"Could not load jobs: out of memory", nullptr,
     L"Could not load jobs: Out of memory while reading the server's answer", nullptr},
    {"download", Worker::Download, IDC_DOWNLOAD_OPEN, WM_APP_DOWNLOAD_RESULT, "/node/api/v1/jobs/j1/assets", IDC_STATUS,
     L"Download failed.", L"Download failed:\nout of memory", nullptr, nullptr},
};

class WorkerMemoryTest : public PanelMemoryTest {
protected:
    // What the worker's button starts, with its result (and progress) taken
    // off the queue before the panel sees them: the panel waits as it does
    // while a worker runs. False when the press started nothing.
    bool StartedAndTakenAway(const WorkerCase& w, MSG& result)
    {
        SelectJob();
        Click(w.button);
        if (IsWindowEnabled(Item(w.button)))
            return false;
        const HWND results = WorkerResultsWindow();
        if (!testbounds::WaitUntil(
                [&] { return PeekMessageW(&result, results, w.result, w.result, PM_REMOVE) != FALSE; },
                [] { Sleep(5); }))
            return false;
        MSG progress;
        while (PeekMessageW(&progress, results, WM_APP_DOWNLOAD_PROGRESS, WM_APP_DOWNLOAD_PROGRESS, PM_REMOVE)) {
        }
        return true;
    }

    static void FreeResult(const MSG& result)
    {
        if (result.message == WM_APP_BALANCE_RESULT)
            delete reinterpret_cast<BalanceMsg*>(result.lParam);
        else if (result.message == WM_APP_JOBS_RESULT)
            delete reinterpret_cast<JobsMsg*>(result.lParam);
        else if (result.message == WM_APP_DOWNLOAD_RESULT)
            delete reinterpret_cast<DownloadMsg*>(result.lParam);
    }

    // The worker's own function run here, on this thread, with allocation k
    // failing; it posts its result where the panel's workers post theirs.
    // True when the failure was given.
    bool RunFailingAt(const WorkerCase& w, std::uint64_t k, bool& threw)
    {
        const HWND results = WorkerResultsWindow();
        std::function<void()> run;
        if (w.worker == Worker::Balance) {
            auto* args = new BalanceThreadArgs{results, ServiceBaseUrl(), kToken};
            run = [args] { BalanceThread(args); };
        } else if (w.worker == Worker::Jobs) {
            auto* args = new JobsThreadArgs{results, kToken};
            run = [args] { JobsListThread(args); };
        } else {
            auto* args = new DownloadThreadArgs{results, kToken, L"j1", dest.wstring()};
            run = [args] { DownloadThread(args); };
        }
        threw = false;
        allocfail::FailAt(k);
        try {
            run();
        } catch (...) {
            threw = true;
        }
        allocfail::Disarm();
        return allocfail::Fired();
    }

    // The line and the boxes of a run that ended normally.
    std::wstring GoodLine(const WorkerCase& w) const
    {
        if (w.worker == Worker::Balance)
            return L"3 of 5 conversions left today";
        if (w.worker == Worker::Jobs)
            return L"Select a ready job and press Download (or double-click)";
        return SavedLine();
    }
    std::vector<std::wstring> GoodBoxes(const WorkerCase& w) const
    {
        return w.worker == Worker::Download ? std::vector<std::wstring>{Offer()} : std::vector<std::wstring>{};
    }

    // The panel no longer waits for the worker.
    void ExpectEnded(const WorkerCase& w, const std::string& at)
    {
        EXPECT_TRUE(IsWindowEnabled(Item(w.button))) << at << ": button enabled";
        if (w.worker == Worker::Balance) {
            EXPECT_FALSE(BalanceSpinnerOn()) << at << ": spinner stopped";
        }
        if (w.worker == Worker::Download) {
            EXPECT_FALSE(fs::exists(dest / L"j1_max.zip.part")) << at << ": no partial file";
            const fs::path zip = dest / L"j1_max.zip";
            EXPECT_TRUE(!fs::exists(zip) || FileBytes(zip) == archive) << at << ": a zip left is whole";
        }
    }

    // A new press starts the worker, which ends as usual.
    void ExpectNextRunWorks(const WorkerCase& w, const std::string& at)
    {
        boxes.clear();
        SelectJob();
        Click(w.button);
        EXPECT_FALSE(IsWindowEnabled(Item(w.button))) << at << ": the next press starts the worker";
        ASSERT_TRUE(PumpUntil([&] { return IsWindowEnabled(Item(w.button)) != FALSE; })) << at << ": next run";
        EXPECT_EQ(TextOf(w.outcomeLine), GoodLine(w)) << at << ": next run";
        EXPECT_EQ(BoxTexts(), GoodBoxes(w)) << at << ": next run's boxes";
        if (w.worker == Worker::Download) {
            EXPECT_EQ(FileBytes(scene), "scene") << at << ": next run unpacked";
            EXPECT_FALSE(fs::exists(dest / L"j1_max.zip")) << at << ": next run's zip deleted";
            fs::remove_all(dest / L"Kitchen");
        }
        boxes.clear();
    }
};

// A sweep, or the part of one that a process runs: the download's runs take
// a second each (two of them unpack with tar.exe), so its sweep is cut in
// parts that stay well within the time a test may take.
struct SweepPart {
    int worker;           // in kWorkers
    std::uint64_t first;  // the first allocation failed
    std::uint64_t last;   // the last one; 0: until a run has nothing left to fail
};

const SweepPart kSweeps[] = {{0, 1, 0}, {1, 1, 0}, {2, 1, 12}, {2, 13, 24}, {2, 25, 36}, {2, 37, 48}, {2, 49, 0}};

class WorkerSweep : public WorkerMemoryTest, public ::testing::WithParamInterface<int> {};

// The worker's allocations fail in turn, its result record first: the panel
// hears of every failure, then runs the worker again as usual.
TEST_P(WorkerSweep, AWorkerOutOfMemoryEndsAsAFailedRunAndTheNextRunWorks)
{
    const SweepPart& part = kSweeps[GetParam()];
    const WorkerCase& w = kWorkers[part.worker];
    fakeservice::Answer refused;
    refused.status = 404;
    refused.body = "no such job";
    refused.contentType = "text/plain";
    std::uint64_t k = part.first;
    bool fired = false;
    for (;; ++k) {
        const std::string at = std::string(w.label) + ", allocation " + std::to_string(k) + " failing";
        if (w.worker == Worker::Download)
            service.Script("GET", w.path, refused);  // the panel's own download ends at once
        MSG taken = {};
        ASSERT_TRUE(StartedAndTakenAway(w, taken)) << at << ": the press starts the worker";
        FreeResult(taken);
        bool threw = false;
        fired = RunFailingAt(w, k, threw);
        Drain();
        EXPECT_FALSE(threw) << at << ": nothing leaves the worker";
        ExpectEnded(w, at);
        const auto boxesOf = [](const wchar_t* box) {
            return box ? std::vector<std::wstring>{box} : std::vector<std::wstring>{};
        };
        const bool told = TextOf(w.outcomeLine) == w.failedLine && BoxTexts() == boxesOf(w.failedBox);
        const bool answerLost =
            w.answerLostLine && TextOf(w.outcomeLine) == w.answerLostLine && BoxTexts() == boxesOf(w.answerLostBox);
        if (fired) {
            EXPECT_TRUE(told || answerLost)
                << at << ": the line and boxes tell of the failure (" << BoxTexts().size() << " boxes)";
        } else {
            EXPECT_EQ(TextOf(w.outcomeLine), GoodLine(w)) << at;
            EXPECT_EQ(BoxTexts(), GoodBoxes(w)) << at << ": boxes";
        }
        if (w.worker == Worker::Download && !fired) {
            EXPECT_EQ(FileBytes(scene), "scene") << at << ": unpacked";
        }
        ExpectNextRunWorks(w, at);
        if (!fired || HasFailure() || k == part.last)
            break;
    }
    if (part.first == 1) {
        EXPECT_GT(k, 1u) << w.label << ": allocations were failed";
    }
    if (!fired)
        std::cout << "[ sweep    ] " << w.label << ": " << k - 1 << " allocations failed in turn\n";
}

INSTANTIATE_TEST_SUITE_P(Workers, WorkerSweep, ::testing::Range(0, static_cast<int>(std::size(kSweeps))));

struct HandlerCase {
    const char* label;
    int worker;             // in kWorkers
    int status;             // the service's answer to the worker; 0: its usual one
    const char* body;       // with that status
    const wchar_t* line;    // told after a normal run
    const wchar_t* box;     // shown after a normal run; null: none
    const wchar_t* refuge;  // the line told without memory
};

const HandlerCase kHandlers[] = {
    {"balance known", 0, 0, nullptr, L"3 of 5 conversions left today", nullptr, L"Error"},
    {"balance not read", 0, 500, "server busy", L"Error", L"Connection error:\nserver busy", L"Error"},
    {"jobs listed", 1, 0, nullptr, L"Select a ready job and press Download (or double-click)", nullptr,
     L"Could not load jobs: out of memory"},
    {"jobs refused", 1, 401, "unauthorized", L"Could not load jobs: invalid token", nullptr,
     L"Could not load jobs: out of memory"},
    {"download saved", 2, 0, nullptr, nullptr, nullptr, L"Saved."},
    {"download refused", 2, 404, "no such job", L"Download failed.", L"Download failed:\nServer returned HTTP 404",
     L"Download failed."},
};

class HandlerSweep : public WorkerMemoryTest, public ::testing::WithParamInterface<int> {};

// The handler of a real result with each of its allocations failing in turn:
// nothing leaves it, the panel stops waiting and tells the outcome, in its
// usual words or in fixed ones; the next run works.
TEST_P(HandlerSweep, AHandlerOutOfMemoryStillEndsTheRun)
{
    const HandlerCase& c = kHandlers[GetParam()];
    const WorkerCase& w = kWorkers[c.worker];
    const std::wstring line = c.line ? c.line : SavedLine();
    const std::vector<std::wstring> box = c.box                          ? std::vector<std::wstring>{c.box}
                                          : w.worker == Worker::Download ? std::vector<std::wstring>{Offer()}
                                                                         : std::vector<std::wstring>{};
    std::uint64_t k = 1;
    for (;; ++k) {
        const std::string at = std::string(c.label) + ", allocation " + std::to_string(k) + " failing";
        if (c.status) {
            fakeservice::Answer answer;
            answer.status = c.status;
            answer.body = c.body;
            answer.contentType = "text/plain";
            service.Script("GET", w.path, answer);
        }
        MSG taken = {};
        ASSERT_TRUE(StartedAndTakenAway(w, taken)) << at << ": the press starts the worker";
        bool threw = false;
        allocfail::FailAt(k);
        try {
            DeliverWorkerResult(taken.message, taken.wParam, taken.lParam);
        } catch (...) {
            threw = true;
        }
        allocfail::Disarm();
        const bool fired = allocfail::Fired();
        Drain();
        EXPECT_FALSE(threw) << at << ": nothing leaves the handler";
        ExpectEnded(w, at);
        const std::wstring told = TextOf(w.outcomeLine);
        if (fired) {
            EXPECT_TRUE(told == line || told == c.refuge) << at << ": told " << told;
            EXPECT_TRUE(BoxTexts().empty() || BoxTexts() == box) << at << ": boxes";
        } else {
            EXPECT_EQ(told, line) << at;
            EXPECT_EQ(BoxTexts(), box) << at << ": boxes";
        }
        ExpectNextRunWorks(w, at);
        if (!fired || HasFailure())
            break;
    }
    EXPECT_GT(k, 1u) << "allocations were failed";
}

INSTANTIATE_TEST_SUITE_P(Results, HandlerSweep, ::testing::Range(0, static_cast<int>(std::size(kHandlers))));

// The progress of a download with each allocation of its handler failing:
// the bar moves and the line still says that the download runs.
TEST_F(WorkerMemoryTest, ProgressOutOfMemoryStillShowsTheDownloadRunning)
{
    const struct {
        const char* label;
        WPARAM percent;
        int position;
    } cases[] = {{"known length", 42, 42}, {"no length", static_cast<WPARAM>(-1), 50}};
    for (const auto& c : cases) {
        std::uint64_t k = 1;
        for (;; ++k) {
            const std::string at = std::string(c.label) + ", allocation " + std::to_string(k) + " failing";
            SendMessageW(Item(IDC_PROGRESS), PBM_SETPOS, 0, 0);
            bool threw = false;
            allocfail::FailAt(k);
            try {
                DeliverWorkerResult(WM_APP_DOWNLOAD_PROGRESS, c.percent, 3);
            } catch (...) {
                threw = true;
            }
            allocfail::Disarm();
            const bool fired = allocfail::Fired();
            EXPECT_FALSE(threw) << at << ": nothing leaves the handler";
            EXPECT_EQ(SendMessageW(Item(IDC_PROGRESS), PBM_GETPOS, 0, 0), c.position) << at;
            const std::wstring told = TextOf(IDC_STATUS);
            if (fired) {
                EXPECT_TRUE(told == L"Downloading... 3 MB" || told == L"Downloading...") << at << ": told " << told;
            } else {
                EXPECT_EQ(told, L"Downloading... 3 MB") << at;
            }
            if (!fired || HasFailure())
                break;
        }
        EXPECT_GT(k, 1u) << c.label << ": allocations were failed";
    }
}

}  // namespace
