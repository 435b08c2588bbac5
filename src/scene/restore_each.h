// Puts back a list of temporary renamings, one entry at a time.
#pragma once

#include <cstdint>
#include <vector>

namespace zv {

// Runs `restoreOne` on every entry in order; it answers false for an entry
// whose object is gone and may throw. An entry that throws does not stop the
// ones after it. When one threw, the whole list is run once more (a name put
// back twice is harmless), since a passing failure, such as memory running
// short, may be over by then. Returns how many entries the last run could not
// put back.
template <class Entry, class RestoreOne>
int32_t RestoreEach(const std::vector<Entry>& entries, RestoreOne restoreOne)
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
