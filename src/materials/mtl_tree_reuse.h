// Reuse of finished node trees for the length of one package write. A scene
// shares its materials and maps among many objects; each tree is read from the
// host once and copied for every later use, with the ids that writing it again
// would give it, so the package reads as if every tree had been written afresh.
#pragma once

#include <max.h>

namespace zv {

// While one of these lives, node trees are kept and copied; outside it every
// tree is written from the host. The host's materials and maps must not change
// while it lives. Nested scopes share the outermost one's trees.
class MtlTreeReuseScope {
public:
    MtlTreeReuseScope();
    ~MtlTreeReuseScope();
    MtlTreeReuseScope(const MtlTreeReuseScope&) = delete;
    MtlTreeReuseScope& operator=(const MtlTreeReuseScope&) = delete;

private:
    bool owner_;
};

// Inside a scope: the tree of `handle` at `depth` will be asked for once only,
// so it is not kept for copies that cannot come; the trees below it still are.
void NoteMtlTreeAskedOnce(AnimHandle handle, int depth);

}  // namespace zv
