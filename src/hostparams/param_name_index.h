// One object's parameter names, read in one walk for the length of a step
// that reads the object by name many times (one material or map node).
#pragma once

#include <max.h>

#include <memory>

namespace zv {

class ParamNameIndex;

// While one of these lives, the by-name reads of param_access.h on `anim` look
// names up in an index of its named definitions instead of walking all its
// blocks for every name; they give the walk's answers. The index is made by one
// walk at the first by-name read of `anim` and dropped with the scope: the
// host's parameters may change between steps, so nothing is kept beyond it.
// Values are read from the host at every read as without it; the object's
// blocks and definitions must not change while it lives. Scopes nest, one per
// object; reads of any other object walk as before. Host UI thread only.
class ParamNameIndexScope {
public:
    explicit ParamNameIndexScope(Animatable* anim);
    ~ParamNameIndexScope();
    ParamNameIndexScope(const ParamNameIndexScope&) = delete;
    ParamNameIndexScope& operator=(const ParamNameIndexScope&) = delete;

    // The index of the innermost open scope for `anim`, made now when this is
    // its first use; null when no scope is open for `anim`.
    static const ParamNameIndex* IndexOf(Animatable* anim);

private:
    Animatable* anim_;
    ParamNameIndexScope* outer_;
    std::unique_ptr<ParamNameIndex> index_;
};

}  // namespace zv
