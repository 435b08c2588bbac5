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
        const std::wstring_view name(def.name);
        slots_.push_back({HashNoCase(name), defs_.size(), name.size()});
        defs_.push_back(def);
        return false;
    });
    // By hash, and for one hash in walk order.
    std::sort(slots_.begin(), slots_.end(),
              [](const Slot& a, const Slot& b) { return a.hash < b.hash || (a.hash == b.hash && a.def < b.def); });
}

ParamNameIndexScope::ParamNameIndexScope(Animatable* anim) : anim_(anim), outer_(g_innermost)
{
    g_innermost = this;
}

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
