#include "panel/worker_results_window.h"

#include "panel/panel_messages.h"
#include "panel/panel_window.h"

namespace zv {

namespace {

const wchar_t kClassName[] = L"ZentrovaPlatformWorkerResults";
HWND resultsWindow = nullptr;
HINSTANCE classInstance = nullptr;
// Workers post under it; the window drops what is queued and goes under it.
SRWLOCK postLock = SRWLOCK_INIT;

LRESULT CALLBACK ResultsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsWorkerResultMessage(message)) {
        DeliverWorkerResult(message, wParam, lParam);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND WorkerResultsWindow() { return resultsWindow; }

HWND CreateWorkerResultsWindow(HINSTANCE instance)
{
    if (resultsWindow && IsWindow(resultsWindow))
        return resultsWindow;
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = ResultsWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    classInstance = instance;
    resultsWindow = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    return resultsWindow;
}

bool PostWorkerResult(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    AcquireSRWLockExclusive(&postLock);
    const bool posted = PostMessageW(window, message, wParam, lParam) != FALSE;
    ReleaseSRWLockExclusive(&postLock);
    // Else a panel opened later (even by the plug-in loaded again while this
    // worker kept its code) would wait for this worker for ever.
    if (!posted)
        WorkerResultLost(message);
    return posted;
}

void DestroyWorkerResultsWindow()
{
    if (resultsWindow) {
        // A destroyed window's queued messages are discarded with their
        // records: free them first. No result can slip in between.
        AcquireSRWLockExclusive(&postLock);
        MSG queued;
        while (PeekMessageW(&queued, resultsWindow, WM_APP_BALANCE_RESULT, WM_APP_DOWNLOAD_RESULT, PM_REMOVE))
            DropWorkerResult(queued.message, queued.wParam, queued.lParam);
        DestroyWindow(resultsWindow);
        ReleaseSRWLockExclusive(&postLock);
        resultsWindow = nullptr;
    }
    if (classInstance) {
        UnregisterClassW(kClassName, classInstance);
        classInstance = nullptr;
    }
}

}  // namespace zv
