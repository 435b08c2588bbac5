#include "hostparams/param_name_index.h"

#include "hostparams/internal/param_defs.h"

namespace zv {

namespace {

// The innermost open scope; each scope links to the one it was opened in.
ParamNameIndexScope* g_innermost = nullptr;

}  // namespace

ParamNameIndex::ParamNameIndex(Animatable* anim)
{
    WalkParamDefs(anim, [this](const NamedParamDef& def) {
        slots_.push_back({HashNoCase(def.name), defs_.size()});
        defs_.push_back(def);
        return false;
    });
    // Stable, so that the definitions of one hash stay in walk order.
    std::stable_sort(slots_.begin(), slots_.end(), HashBefore);
}

ParamNameIndexScope::ParamNameIndexScope(Animatable* anim) : anim_(anim), outer_(g_innermost)
{
    g_innermost = this;
}

ParamNameIndexScope::~ParamNameIndexScope() { g_innermost = outer_; }

const ParamNameIndex* ParamNameIndexScope::IndexOf(Animatable* anim)
{
    if (!anim)
        return nullptr;
    for (ParamNameIndexScope* scope = g_innermost; scope; scope = scope->outer_) {
        if (scope->anim_ != anim)
            continue;
        if (!scope->index_)
            scope->index_ = std::make_unique<ParamNameIndex>(anim);
        return scope->index_.get();
    }
    return nullptr;
}

}  // namespace zv
