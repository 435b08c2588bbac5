#include "world.h"

#include "hostsim/lifetime.h"

namespace hostsim {

void Delete(Animatable* anim)
{
    Require(anim, "Delete");
    auto& arena = TheWorld().arena;
    for (auto it = arena.begin(); it != arena.end(); ++it) {
        if (it->get() == anim) {
            arena.erase(it);  // the destructor drops its handle and its state
            return;
        }
    }
}

}  // namespace hostsim
