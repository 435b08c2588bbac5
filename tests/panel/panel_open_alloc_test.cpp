// Opening the panel, and saving the token, with memory running short: one
// allocation after another failing, as a single failure, a run of three, or
// for good. An open ends with a whole panel or with a box the user sees,
// never with nothing; a close by the host while that box is up leaves no
// handle behind, so the next open shows the panel again. A token that was
// saved is told as saved. A jobs refresh that cannot start at the open
// leaves the panel open: the open fails only when the panel cannot be filled.
#include "import_slot.h"
#include "panel/jobs_refresh.h"
#include "panel/panel_messages.h"
#include "panel_memory_fixture.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

enum class Shortage { One, RunOfThree, GoneForGood };

struct ShortageCase {
    const char* label;
    const char* name;  // in the test's name
    Shortage shortage;
};

const ShortageCase kShortages[] = {
    {"one allocation failing", "One", Shortage::One},
    {"three allocations failing", "RunOfThree", Shortage::RunOfThree},
    {"memory gone for good", "GoneForGood", Shortage::GoneForGood},
};

void Arm(Shortage shortage, std::uint64_t k)
{
    if (shortage == Shortage::One)
        allocfail::FailAt(k);
    else if (shortage == Shortage::RunOfThree)
        allocfail::FailRange(k, 3);
    else
        allocfail::FailFrom(k);
}

class ShortMemoryTest : public PanelMemoryTest {
protected:
    // Boxes are recorded as the fixture does; with `closeOnErrorBox` the host
    // ends the utility's editing while an error box is up.
    void SetUp() override
    {
        PanelMemoryTest::SetUp();
        SetMessageBoxFn([this](HWND, const std::wstring& text, const std::wstring& caption, UINT flags) {
            const allocfail::Pause systemBox;
            boxes.push_back({text, caption, flags});
            if (closeOnErrorBox && caption == kErrorCaption)
                ClosePanel();
            return IDOK;
        });
    }

    bool ErrorBoxShown() const
    {
        for (const RecordedBox& box : boxes)
            if (box.caption == kErrorCaption && box.text.rfind(L"Unexpected error", 0) == 0)
                return true;
        return false;
    }

    // A panel the user can work with: live, shown, filled from the settings.
    void ExpectWholePanel(const std::string& at)
    {
        ASSERT_NE(PanelWindow(), nullptr) << at << ": a panel is open";
        EXPECT_TRUE(IsWindow(PanelWindow())) << at << ": the panel's window lives";
        EXPECT_TRUE(IsWindowVisible(PanelWindow())) << at << ": the panel is shown";
        EXPECT_EQ(TextOf(IDC_TOKEN), kToken) << at << ": the stored token is shown";
        EXPECT_EQ(TextOf(IDC_VERSION).rfind(L"v", 0), 0u) << at << ": the version is shown";
    }

    // Runs `runFailingAt(k)` for k = 1, 2, ... until a run in which nothing
    // was left to fail; each run checks what it left and says whether the
    // failure was given.
    void Sweep(const std::function<bool(std::uint64_t)>& runFailingAt)
    {
        std::uint64_t k = 1;
        while (runFailingAt(k) && !HasFailure()) {
            ++k;
        }
        if (HasFailure())
            return;
        EXPECT_GT(k, 1u) << "the allocations were counted";
        std::cout << "[ sweep    ] " << k - 1 << " allocations failed in turn\n";
    }

    bool closeOnErrorBox = false;
};

struct OpenCase {
    ShortageCase shortage;
    bool hostCloses;  // the host ends the editing while the error box is up
};

class PanelOpenSweep : public ShortMemoryTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(PanelOpenSweep, AnOpenEndsWithAWholePanelOrABoxAndTheNextOpenWorks)
{
    const OpenCase& c = GetParam();
    const std::string settingsBefore = FileBytes(settings);
    ClosePanel();
    Sweep([&](std::uint64_t k) {
        const std::string at = std::string(c.shortage.label) + (c.hostCloses ? ", host closes" : "") + ", allocation " +
                               std::to_string(k) + " of the open";
        boxes.clear();
        closeOnErrorBox = c.hostCloses;
        Arm(c.shortage.shortage, k);
        Open();
        allocfail::Disarm();
        const bool fired = allocfail::Fired();
        closeOnErrorBox = false;
        const bool told = ErrorBoxShown();
        if (PanelWindow() && IsWindowVisible(PanelWindow())) {
            ExpectWholePanel(at);
            EXPECT_TRUE(WaitForJobs()) << at << ": the panel's Refresh works again";
        } else {
            EXPECT_TRUE(told) << at << ": a panel that did not open is told in a box";
        }
        EXPECT_EQ(FileBytes(settings), settingsBefore) << at << ": the settings file is untouched";

        boxes.clear();
        Open();
        ExpectWholePanel(at + ", next open");
        EXPECT_TRUE(WaitForJobs()) << at << ", next open: the jobs are listed";
        ClosePanel();
        EXPECT_EQ(PanelWindow(), nullptr) << at << ": closed";
        return fired;
    });
}

std::string OpenCaseName(const ::testing::TestParamInfo<OpenCase>& info)
{
    return std::string(info.param.shortage.name) + (info.param.hostCloses ? "_HostClosesDuringTheBox" : "");
}

const OpenCase kOpenCases[] = {
    {kShortages[0], false}, {kShortages[1], false}, {kShortages[2], false},
    {kShortages[0], true},  {kShortages[1], true},  {kShortages[2], true},
};

INSTANTIATE_TEST_SUITE_P(Shortages, PanelOpenSweep, ::testing::ValuesIn(kOpenCases), OpenCaseName);

// While one lives, no thread of the program starts: its CreateThread fails
// as the system's does when it has no room for another thread.
class ThreadStartRefusal {
public:
    ThreadStartRefusal() : slot_(ImportSlot("kernel32.dll", "CreateThread"))
    {
        refused_ = 0;
        if (slot_)
            real_ = SwapImport(slot_, reinterpret_cast<void*>(&Refuse));
    }
    ~ThreadStartRefusal()
    {
        if (slot_)
            SwapImport(slot_, real_);
    }
    ThreadStartRefusal(const ThreadStartRefusal&) = delete;
    ThreadStartRefusal& operator=(const ThreadStartRefusal&) = delete;

    // False when the program imports no CreateThread to replace.
    bool Active() const { return slot_ != nullptr; }
    int Refused() const { return refused_; }

private:
    static HANDLE WINAPI Refuse(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE, LPVOID, DWORD, LPDWORD)
    {
        ++refused_;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }

    void** slot_;
    void* real_ = nullptr;
    static inline std::atomic<int> refused_{0};
};

// The open ends with the silent jobs refresh. When only that refresh cannot
// start, the panel was filled: it stays, shown and not said to have failed to
// open, and its Refresh button lists the jobs. (Closing it would lose a good
// panel over a list that the user can load with one press.)
class OpeningRefreshTest : public ShortMemoryTest {
protected:
    // The allocations `work` makes on this thread; none of them fails.
    static std::uint64_t AllocationsOf(const std::function<void()>& work)
    {
        allocfail::FailRange(1, 0);
        work();
        allocfail::Disarm();
        return allocfail::Counted();
    }

    size_t JobsRequests() const
    {
        size_t count = 0;
        for (const auto& request : service.Requests())
            count += request.path == "/node/api/v1/jobs" ? 1 : 0;
        return count;
    }

    // The open, made by `open`, left a whole panel, not said to have failed,
    // and started no refresh; the panel's Refresh then lists the job.
    void ExpectPanelKeptAndRefreshWorks(const std::string& at, const std::function<void()>& open)
    {
        boxes.clear();
        const size_t requestsBefore = JobsRequests();
        open();
        ExpectWholePanel(at);
        if (HasFatalFailure())
            return;
        for (const std::wstring& text : BoxTexts())
            EXPECT_EQ(text.find(L"could not be opened"), std::wstring::npos)
                << at << ": no box says the panel was not opened";
        EXPECT_TRUE(IsWindowEnabled(Item(IDC_REFRESH_JOBS))) << at << ": the jobs Refresh button is enabled";
        EXPECT_NE(TextOf(IDC_JOBS_HINT), L"Loading...") << at << ": no refresh is said to run";

        boxes.clear();
        Click(IDC_REFRESH_JOBS);
        EXPECT_TRUE(WaitForJobs()) << at << ": the pressed refresh ends";
        EXPECT_EQ(TextOf(IDC_JOBS_HINT), L"Select a ready job and press Download (or double-click)")
            << at << ": the pressed refresh lists the jobs";
        EXPECT_EQ(SendMessageW(Item(IDC_JOB_LIST), LVM_GETITEMCOUNT, 0, 0), 1) << at << ": the job is listed";
        EXPECT_EQ(JobsRequests(), requestsBefore + 1) << at << ": one jobs request, the pressed one's";
        EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{}) << at << ": no box after the press";
        ClosePanel();
        EXPECT_EQ(PanelWindow(), nullptr) << at << ": closed";
    }
};

TEST_F(OpeningRefreshTest, ARefreshThatCannotStartKeepsTheFilledPanelAndItsRefreshWorks)
{
    // Which allocations of the open are its refresh's: the open's last ones,
    // as many as a silent refresh started on the open panel makes.
    const std::uint64_t refresh = AllocationsOf([this] { StartJobsRefresh(PanelWindow(), true); });
    ASSERT_TRUE(WaitForJobs()) << "the counted refresh ends";
    ClosePanel();
    const std::uint64_t open = AllocationsOf([this] { Open(); });
    ASSERT_TRUE(WaitForJobs()) << "the counted open's refresh ends";
    ASSERT_GT(refresh, 0u) << "the refresh allocates";
    ASSERT_GT(open, refresh) << "the filling allocates before the refresh";
    ClosePanel();

    ExpectPanelKeptAndRefreshWorks("the jobs worker's thread cannot start", [this] {
        ThreadStartRefusal refusal;
        ASSERT_TRUE(refusal.Active()) << "CreateThread replaced";
        Open();
        EXPECT_EQ(refusal.Refused(), 1) << "the open's jobs worker was refused its thread";
    });
    if (HasFailure())
        return;
    for (const ShortageCase& shortage : kShortages) {
        for (std::uint64_t k = open - refresh + 1; k <= open; ++k) {
            const std::string at = std::string(shortage.label) + " at allocation " +
                                   std::to_string(k - (open - refresh)) + " of the open's jobs refresh";
            ExpectPanelKeptAndRefreshWorks(at, [&] {
                Arm(shortage.shortage, k);
                Open();
                allocfail::Disarm();
                EXPECT_TRUE(allocfail::Fired()) << at << ": the failure was given";
            });
            if (HasFailure())
                return;
        }
    }
    std::cout << "[ sweep    ] the open's jobs refresh: " << refresh << " allocations failed in turn, three ways\n";
}

class SaveTokenSweep : public ShortMemoryTest, public ::testing::WithParamInterface<ShortageCase> {};

TEST_P(SaveTokenSweep, ASavedTokenIsToldAsSavedAndOneNotSavedAsFailed)
{
    const ShortageCase& c = GetParam();
    Sweep([&](std::uint64_t k) {
        const std::string at = std::string(c.label) + ", allocation " + std::to_string(k) + " of Save token";
        Setting(kKeyApiToken, L"");
        SetDlgItemTextW(PanelWindow(), IDC_STATUS, L"");
        boxes.clear();
        Arm(c.shortage, k);
        Click(IDC_SAVE_TOKEN);
        allocfail::Disarm();
        if (ReadApiToken(settings) == kToken) {
            EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"Token saved."})
                << at << ": a saved token is told as saved, and only so";
            EXPECT_TRUE(boxes.size() != 1 || boxes[0].caption == kPanelCaption) << at << ": caption";
        } else {
            EXPECT_EQ(Stored(kKeyApiToken), L"") << at << ": nothing saved";
            EXPECT_TRUE(ErrorBoxShown() || TextOf(IDC_STATUS) == L"Unexpected error.")
                << at << ": a token not saved is told as failed";
        }
        return allocfail::Fired();
    });
}

std::string ShortageName(const ::testing::TestParamInfo<ShortageCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Shortages, SaveTokenSweep, ::testing::ValuesIn(kShortages), ShortageName);

}  // namespace
