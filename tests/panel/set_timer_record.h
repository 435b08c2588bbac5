// Records the SetTimer calls this test program makes, panel code included,
// by replacing the program's import of SetTimer while a recorder lives. Each
// call goes on to the real function: the timers start as asked, or, held,
// with the longest period there is, so that none fires while a test that
// ticks by hand runs, however slow the machine. The calls are recorded as made.
#pragma once

#include <windows.h>

#include <cstring>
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

    // The program's import address slot of dll!function, found by name.
    static void** ImportSlot(const char* dll, const char* function)
    {
        BYTE* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
        const auto* nt =
            reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        if (imports.VirtualAddress == 0)
            return nullptr;
        for (auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); module->Name;
             ++module) {
            if (_stricmp(reinterpret_cast<const char*>(base + module->Name), dll) != 0 ||
                module->OriginalFirstThunk == 0)
                continue;
            auto* name = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->OriginalFirstThunk);
            auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk);
            for (; name->u1.AddressOfData; ++name, ++slot) {
                if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal))
                    continue;
                const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData);
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                    return reinterpret_cast<void**>(&slot->u1.Function);
            }
        }
        return nullptr;
    }

    void* Swap(void* replacement)
    {
        DWORD protection = 0;
        VirtualProtect(slot_, sizeof(void*), PAGE_READWRITE, &protection);
        void* previous = *slot_;
        *slot_ = replacement;
        VirtualProtect(slot_, sizeof(void*), protection, &protection);
        return previous;
    }

    void** slot_;
    static inline SetTimerFn real_ = nullptr;
    static inline bool hold_ = false;
    static inline std::mutex mutex_;
    static inline std::vector<SetTimerCall> calls_;
};
