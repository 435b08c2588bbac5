// Owns one Windows handle and closes it exactly once, on every path. Kept in
// service, the lowest folder that holds Win32 handles; the panel reaches it here.
#pragma once

#include <windows.h>

#include <utility>

namespace zv {

// Traits name the handle type, its empty value and how to close it.
template <class Traits> class ScopedHandle {
public:
    using Handle = typename Traits::Handle;

    ScopedHandle() = default;
    explicit ScopedHandle(Handle handle) : handle_(handle) {}
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    ScopedHandle(ScopedHandle&& other) noexcept : handle_(other.release()) {}
    ScopedHandle& operator=(ScopedHandle&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    ~ScopedHandle() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return Traits::IsValid(handle_); }

    // Closes the handle held, if any, and holds `handle` instead.
    void reset(Handle handle = Traits::Empty())
    {
        if (Traits::IsValid(handle_))
            Traits::Close(handle_);
        handle_ = handle;
    }

    Handle release() { return std::exchange(handle_, Traits::Empty()); }

private:
    Handle handle_ = Traits::Empty();
};

// Files, processes and pipes: failures give null or INVALID_HANDLE_VALUE
// depending on the call, so both count as empty.
struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle Empty() { return nullptr; }
    static bool IsValid(Handle h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { CloseHandle(h); }
};
using KernelHandle = ScopedHandle<KernelHandleTraits>;

}  // namespace zv
