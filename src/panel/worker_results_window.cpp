#include "panel/worker_results_window.h"

#include "panel/panel_messages.h"
#include "panel/panel_window.h"

namespace zv {

namespace {

const wchar_t kClassName[] = L"ZentrovaPlatformWorkerResults";
HWND resultsWindow = nullptr;
HINSTANCE classInstance = nullptr;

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

void DestroyWorkerResultsWindow()
{
    if (resultsWindow) {
        DestroyWindow(resultsWindow);
        resultsWindow = nullptr;
    }
    if (classInstance) {
        UnregisterClassW(kClassName, classInstance);
        classInstance = nullptr;
    }
}

}  // namespace zv
