// Records the SetTimer calls this test program makes, panel code included,
// by replacing the program's import of SetTimer while a recorder lives. Each
// call goes on to the real function: the timers start as asked, or, held,
// with the longest period there is, so that none fires while a test that
// ticks by hand runs, however slow the machine. The calls are recorded as made.
#pragma once

#include "import_slot.h"

#include <windows.h>

#include <mutex>
#include <vector>

struct SetTimerCall {
    HWND window;
    UINT_PTR id;
    UINT period;
};

class SetTimerRecord {
public:
    explicit SetTimerRecord(bool hold = false) : slot_(ImportSlot("user32.dll", "SetTimer"))
    {
        hold_ = hold;
        if (slot_)
            real_ = reinterpret_cast<SetTimerFn>(Swap(reinterpret_cast<void*>(&Recording)));
    }
    ~SetTimerRecord()
    {
        if (slot_)
            Swap(reinterpret_cast<void*>(real_));
    }
    SetTimerRecord(const SetTimerRecord&) = delete;
    SetTimerRecord& operator=(const SetTimerRecord&) = delete;

    // False when the program imports no SetTimer to replace.
    bool Active() const { return slot_ != nullptr; }

    // The calls since the last Take.
    std::vector<SetTimerCall> Take()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<SetTimerCall> taken;
        taken.swap(calls_);
        return taken;
    }

private:
    using SetTimerFn = UINT_PTR(WINAPI*)(HWND, UINT_PTR, UINT, TIMERPROC);

    static UINT_PTR WINAPI Recording(HWND window, UINT_PTR id, UINT period, TIMERPROC proc)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            calls_.push_back({window, id, period});
        }
        return real_(window, id, hold_ ? USER_TIMER_MAXIMUM : period, proc);
    }

    void* Swap(void* replacement) { return SwapImport(slot_, replacement); }

    void** slot_;
    static inline SetTimerFn real_ = nullptr;
    static inline bool hold_ = false;
    static inline std::mutex mutex_;
    static inline std::vector<SetTimerCall> calls_;
};
