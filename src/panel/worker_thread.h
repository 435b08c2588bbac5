// The panel's workers (balance, jobs list, download) run on threads of their
// own that keep the plug-in's code loaded until they end: the host may shut
// the plug-in down and unload it while one still waits for the service. The
// thread holds its own reference to this module and drops it as the very last
// thing, in the system's FreeLibraryAndExitThread, which does not return into
// the module. A std::thread cannot do that: its start routine belongs to the
// run-time library linked into this module and runs on after the worker.
#pragma once

#include <memory>

namespace zv {

// Runs work(args) on a new thread that holds a reference to this module.
// Throws std::system_error when no thread was started (work never runs).
void StartWorkerThread(void (*work)(void*), void* args);

// Starts Work on its argument block, which the worker then owns and frees.
// On a throw the block stays with the caller.
template <class Args, unsigned (*Work)(Args*)> void StartWorker(std::unique_ptr<Args>& args)
{
    StartWorkerThread([](void* block) { Work(static_cast<Args*>(block)); }, args.get());
    args.release();
}

}  // namespace zv
