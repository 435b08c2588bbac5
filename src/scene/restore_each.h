// Puts back a list of temporary renamings, one entry at a time, each found
// again in the scene.
#pragma once

#include <max.h>

#include <cstdint>
#include <vector>

namespace zv {

// What an entry renamed, found again: by its handle when it has one (the
// object may have been deleted, or its handle reused, meanwhile), else the
// pointer kept. Null when it is gone or no longer of `superClass`.
template <class T> T* FoundAgain(AnimHandle handle, T* kept, SClass_ID superClass)
{
    if (handle == 0)
        return kept;
    Animatable* anim = Animatable::GetAnimByHandle(handle);
    return anim && anim->SuperClassID() == superClass ? static_cast<T*>(anim) : nullptr;
}

// Runs `restoreOne` on every entry in order; it answers false for an entry
// whose object is gone and may throw. An entry that throws does not stop the
// ones after it. When one threw, the whole list is run once more (a name put
// back twice is harmless), since a passing failure, such as memory running
// short, may be over by then. Returns how many entries the last run could not
// put back.
template <class Entry, class RestoreOne> int32_t RestoreEach(const std::vector<Entry>& entries, RestoreOne restoreOne)
{
    bool threw = false;
    const auto run = [&] {
        int32_t notRestored = 0;
        threw = false;
        for (const Entry& entry : entries) {
            try {
                if (!restoreOne(entry))
                    ++notRestored;
            } catch (...) {
                ++notRestored;
                threw = true;
            }
        }
        return notRestored;
    };
    const int32_t notRestored = run();
    return threw ? run() : notRestored;
}

}  // namespace zv
