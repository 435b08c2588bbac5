#include "hostparams/param_name_index.h"

#include "hostparams/internal/param_defs.h"

namespace zv {

namespace {

// The innermost open scope; each scope links to the one it was opened in.
ParamNameIndexScope* g_innermost = nullptr;
// Emptied indexes of closed scopes, for the next ones to fill: a package
// write opens one per node, and their tables would otherwise be allocated and
// freed again for every node. They hold no names, only their capacity; at most
// as many as scopes were ever open at once.
std::vector<std::unique_ptr<ParamNameIndex>> g_spare;

}  // namespace

void ParamNameIndex::Read(Animatable* anim)
{
    Clear();
    WalkParamDefs(anim, [this](const NamedParamDef& def) {
        defs_.push_back(def);
        return false;
    });
    size_t size = 16;
    while (size < 2 * defs_.size())
        size *= 2;
    slots_.assign(size, Slot{0, kFree, 0});
    const size_t mask = size - 1;
    for (size_t i = 0; i < defs_.size(); ++i) {
        size_t length = 0;
        const size_t hash = SampledKeyNoCase(defs_[i].name, length);
        size_t at = hash & mask;
        while (slots_[at].def != kFree)
            at = (at + 1) & mask;
        slots_[at] = Slot{hash, i, length};
    }
}

ParamNameIndexScope::ParamNameIndexScope(Animatable* anim) : anim_(anim), outer_(g_innermost) { g_innermost = this; }

ParamNameIndexScope::~ParamNameIndexScope()
{
    g_innermost = outer_;
    if (!index_)
        return;
    index_->Clear();
    try {
        g_spare.push_back(std::move(index_));
    } catch (...) {
        // Without room to keep it, the index is simply freed.
    }
}

const ParamNameIndex* ParamNameIndexScope::IndexOf(Animatable* anim)
{
    if (!anim)
        return nullptr;
    for (ParamNameIndexScope* scope = g_innermost; scope; scope = scope->outer_) {
        if (scope->anim_ != anim)
            continue;
        if (!scope->index_) {
            std::unique_ptr<ParamNameIndex> index;
            if (g_spare.empty()) {
                index = std::make_unique<ParamNameIndex>();
            } else {
                index = std::move(g_spare.back());
                g_spare.pop_back();
            }
            index->Read(anim);
            scope->index_ = std::move(index);
        }
        return scope->index_.get();
    }
    return nullptr;
}

}  // namespace zv
