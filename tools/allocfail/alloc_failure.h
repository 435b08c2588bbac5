// Fails one chosen allocation of one thread, so a test can walk every point at
// which an operation can run out of memory. Linking this replaces the global
// operator new of the whole executable: the code under test must be linked
// into the same executable (a DLL keeps its own allocator and is not seen).
#pragma once

#include <cstdint>
#include <new>

namespace allocfail {

// From now on the calling thread's allocations are counted; the `k`-th one
// (1 is the next) throws std::bad_alloc, every other one succeeds. Other
// threads are neither counted nor failed.
void FailAt(std::uint64_t k);
// The same, but memory is gone for good: the `k`-th allocation and every one
// after it throw.
void FailFrom(std::uint64_t k);
// A passing shortage: allocations k to k + n - 1 throw, and memory then
// returns.
void FailRange(std::uint64_t k, std::uint64_t n);
// Stops counting and failing.
void Disarm();
// Whether the armed failure was given since the last arming.
bool Fired();
// The allocations counted since the last arming.
std::uint64_t Counted();

// Runs `prepare()` and then `work()` with its first allocation failing, then
// again with its second failing, and so on, until a run in which nothing was
// left to fail. After each run `check(k, threw)` looks at what it left: k is
// the allocation that failed (0 on the last run, which failed nothing) and
// `threw` whether std::bad_alloc came out. Only `work` is armed. Returns how
// many runs failed an allocation.
template <class Prepare, class Work, class Check>
std::uint64_t EachAllocationFailing(Prepare prepare, Work work, Check check)
{
    for (std::uint64_t k = 1;; ++k) {
        prepare();
        bool threw = false;
        FailAt(k);
        try {
            work();
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        Disarm();
        const bool fired = Fired();
        check(fired ? k : 0, threw);
        if (!fired)
            return k - 1;
    }
}

// The test's own bookkeeping while armed: allocations of the armed thread
// inside the scope are neither counted nor failed.
class Pause {
public:
    Pause();
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;
};

}  // namespace allocfail
