#include "panel/worker_thread.h"

#include <windows.h>

#include <system_error>

namespace zv {

namespace {

// Any address inside this module names it.
const char kInThisModule = 0;

struct WorkerStart {
    void (*work)(void*);
    void* args;
    HMODULE module;  // this thread's own reference
};

DWORD WINAPI WorkerMain(void* parameter)
{
    HMODULE module = nullptr;
    {
        std::unique_ptr<WorkerStart> start(static_cast<WorkerStart*>(parameter));
        module = start->module;
        try {
            start->work(start->args);
        } catch (...) {
            // The workers report their own failures as results; this only
            // keeps an exception that slipped through from ending the host.
        }
    }
    // When this was the last reference the module is unmapped in here, and
    // the thread ends in the system's code.
    FreeLibraryAndExitThread(module, 0);
}

std::system_error LastError(const char* what)
{
    return std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

}  // namespace

void StartWorkerThread(void (*work)(void*), void* args)
{
    auto start = std::make_unique<WorkerStart>(WorkerStart{work, args, nullptr});
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&kInThisModule),
                            &start->module))
        throw LastError("GetModuleHandleExW");
    HANDLE thread = CreateThread(nullptr, 0, WorkerMain, start.get(), 0, nullptr);
    if (!thread) {
        const std::system_error error = LastError("CreateThread");
        FreeLibrary(start->module);
        throw error;
    }
    start.release();
    CloseHandle(thread);
}

}  // namespace zv
