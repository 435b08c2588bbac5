#include "alloc_failure.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace allocfail {

namespace {

// Read by every thread; the counters below are touched by the armed thread only.
std::atomic<DWORD> armedThread{0};
// Allocations failAt to failLast (inclusive) fail.
std::uint64_t failAt = 0;
std::uint64_t failLast = 0;
std::uint64_t counted = 0;
bool fired = false;
int pauseDepth = 0;

bool FailThisOne()
{
    const DWORD armed = armedThread.load(std::memory_order_acquire);
    if (armed == 0 || armed != GetCurrentThreadId() || pauseDepth > 0)
        return false;
    ++counted;
    if (counted < failAt || counted > failLast)
        return false;
    fired = true;
    return true;
}

void* Allocate(std::size_t size)
{
    if (FailThisOne())
        throw std::bad_alloc();
    for (;;) {
        if (void* block = std::malloc(size ? size : 1))
            return block;
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

}  // namespace

void FailRange(std::uint64_t k, std::uint64_t n)
{
    Disarm();
    failAt = k;
    // n = 0 fails nothing; a run past the counter's end fails to the end.
    failLast = n == 0 ? 0 : (k > UINT64_MAX - (n - 1) ? UINT64_MAX : k + (n - 1));
    counted = 0;
    fired = false;
    armedThread.store(GetCurrentThreadId(), std::memory_order_release);
}

void FailAt(std::uint64_t k) { FailRange(k, 1); }

void FailFrom(std::uint64_t k) { FailRange(k, UINT64_MAX); }

void Disarm() { armedThread.store(0, std::memory_order_release); }
bool Fired() { return fired; }
std::uint64_t Counted() { return counted; }

Pause::Pause() { ++pauseDepth; }
Pause::~Pause() { --pauseDepth; }

}  // namespace allocfail

// The replaceable forms that plain new and new[] use; the aligned forms keep
// the runtime's own pair, which never meets these.
void* operator new(std::size_t size) { return allocfail::Allocate(size); }
void* operator new[](std::size_t size) { return allocfail::Allocate(size); }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocfail::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocfail::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
