// The status area's spinners, progress and error state.
#include "panel/panel_messages.h"
#include "panel/status_area.h"
#include "panel_fixture.h"
#include "set_timer_record.h"

#include <commctrl.h>

namespace {

class StatusAreaTest : public PanelTest {
protected:
    // The WM_TIMER message is sent synchronously, so each call moves the spinner one frame at
    // once.
    void Tick(UINT_PTR timer) { SendMessageW(PanelWindow(), WM_TIMER, timer, 0); }
    LRESULT Progress() { return SendMessageW(Item(IDC_PROGRESS), PBM_GETPOS, 0, 0); }
};

TEST_F(StatusAreaTest, BusyProgressSpinsAndKeepsItsFrame)
{
    // Every frame below comes from the test's own ticks: the real timer is
    // held, as a slow machine would otherwise let it fire inside
    // ShowProgress's message loop, before the first frame is seen.
    SetTimerRecord timers(true);
    ASSERT_TRUE(timers.Active()) << "SetTimer recorded";
    HWND panel = Open();
    ASSERT_NE(panel, nullptr);
    // This drops the timer calls made while the panel opened, so only ShowProgress's calls are
    // counted below.
    timers.Take();
    ShowProgress(panel, 12, L"Exporting FBX...", true);
    EXPECT_EQ(Progress(), 12) << "progress";
    EXPECT_EQ(TextOf(IDC_STATUS), L"| Exporting FBX...") << "first frame";
    EXPECT_TRUE(StatusSpinnerOn());
    std::vector<UINT> periods;  // of the spinner's timer, each time it was started
    for (const SetTimerCall& call : timers.Take())
        if (call.window == panel && call.id == TIMER_STATUS_SPINNER)
            periods.push_back(call.period);
    EXPECT_EQ(periods, std::vector<UINT>{kSpinnerPeriodMs}) << "the spinner's timer started once, at its period";
    // KillTimer succeeds only if the timer exists. It also stops the real timer, so later frames
    // come from Tick alone.
    EXPECT_TRUE(KillTimer(panel, TIMER_STATUS_SPINNER)) << "timer started";
    const wchar_t* frames[] = {L"/ Exporting FBX...", L"- Exporting FBX...", L"\\ Exporting FBX...",
                               L"| Exporting FBX...", L"/ Exporting FBX..."};
    for (const wchar_t* frame : frames) {
        Tick(TIMER_STATUS_SPINNER);
        EXPECT_EQ(TextOf(IDC_STATUS), frame) << "after a tick";
    }
    ShowProgress(panel, 40, L"Collecting textures...", true);
    // A busy call made while already spinning keeps the current frame "/" rather than restarting
    // at "|".
    EXPECT_EQ(TextOf(IDC_STATUS), L"/ Collecting textures...") << "busy again keeps the frame";
    ShowProgress(panel, 100, L"Done.", false);
    EXPECT_EQ(TextOf(IDC_STATUS), L"Done.") << "not busy: text alone";
    EXPECT_FALSE(StatusSpinnerOn()) << "spinner off";
    EXPECT_FALSE(KillTimer(panel, TIMER_STATUS_SPINNER)) << "timer gone";
    ShowProgress(panel, 5, L"Again", true);
    EXPECT_EQ(TextOf(IDC_STATUS), L"| Again") << "a new spin starts at the first frame";
    EXPECT_TRUE(KillTimer(panel, TIMER_STATUS_SPINNER)) << "timer running";
}

TEST_F(StatusAreaTest, ProgressDispatchesWaitingMessages)
{
    HWND panel = Open();
    ASSERT_NE(panel, nullptr);
    // The click is posted, not sent, so it runs only if ShowProgress pumps the queue. Its handler
    // writes the Blender target key.
    PostMessageW(panel, WM_COMMAND, MAKEWPARAM(IDC_TARGET_LEGACY, BN_CLICKED), 0);
    ShowProgress(panel, 1, L"Working", false);
    EXPECT_NE(Stored(kKeyBlenderTarget), L"<missing>") << "the posted click ran inside ShowProgress";
}

TEST_F(StatusAreaTest, ErrorStopsTheSpinnerAndShowsABox)
{
    HWND panel = Open();
    ASSERT_NE(panel, nullptr);
    ShowProgress(panel, 30, L"Exporting FBX...", true);
    SetDlgItemTextW(panel, IDC_DETAIL, L"detail");
    // The status is still spinning here, with detail text set, so the test shows that the error
    // clears both.
    ShowError(panel, L"FBX export failed");
    EXPECT_EQ(Progress(), 100) << "progress full";
    EXPECT_EQ(TextOf(IDC_STATUS), L"Error.") << "status without frame";
    EXPECT_EQ(TextOf(IDC_DETAIL), L"") << "detail emptied";
    EXPECT_FALSE(StatusSpinnerOn()) << "spinner off";
    EXPECT_FALSE(KillTimer(panel, TIMER_STATUS_SPINNER)) << "timer gone";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"FBX export failed");
    EXPECT_EQ(boxes[0].caption, L"Zentrova Platform - Error");
    EXPECT_EQ(boxes[0].flags, UINT(MB_ICONERROR));
}

TEST_F(StatusAreaTest, BalanceSpinnerRestartsAtTheFirstFrame)
{
    HWND panel = Open();
    ASSERT_NE(panel, nullptr);
    ShowBalanceBusy(panel, L"Checking...");
    EXPECT_EQ(TextOf(IDC_BALANCE), L"| Checking...") << "first frame";
    Tick(TIMER_BALANCE_SPINNER);
    // Two ticks move the frame from "|" through "/" to "-".
    Tick(TIMER_BALANCE_SPINNER);
    EXPECT_EQ(TextOf(IDC_BALANCE), L"- Checking...") << "two ticks";
    // Unlike ShowProgress, a new balance message restarts the spinner at its first frame.
    ShowBalanceBusy(panel, L"Again...");
    EXPECT_EQ(TextOf(IDC_BALANCE), L"| Again...") << "frame reset";
    EXPECT_TRUE(BalanceSpinnerOn());
    StopBalanceSpinner(panel);
    EXPECT_FALSE(BalanceSpinnerOn());
    EXPECT_FALSE(KillTimer(panel, TIMER_BALANCE_SPINNER)) << "timer gone";
}

}  // namespace
