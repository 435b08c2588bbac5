// Fails one chosen allocation of one thread, so a test can walk every point at
// which an operation can run out of memory. Linking this replaces the global
// operator new of the whole executable: the code under test must be linked
// into the same executable (a DLL keeps its own allocator and is not seen).
#pragma once

#include <cstdint>

namespace allocfail {

// From now on the calling thread's allocations are counted; the `k`-th one
// (1 is the next) throws std::bad_alloc, every other one succeeds. Other
// threads are neither counted nor failed.
void FailAt(std::uint64_t k);
// The same, but memory is gone for good: the `k`-th allocation and every one
// after it throw.
void FailFrom(std::uint64_t k);
// Stops counting and failing.
void Disarm();
// Whether the armed failure was given since the last FailAt.
bool Fired();
// The allocations counted since the last FailAt.
std::uint64_t Counted();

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
