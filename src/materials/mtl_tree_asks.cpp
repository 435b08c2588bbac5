#include "materials/mtl_tree_asks.h"

#include "materials/mtl_node_tree.h"
#include "materials/mtl_tree_reuse.h"

#include <cstddef>
#include <unordered_map>

namespace zv {

namespace {

struct TreeAt {
    AnimHandle handle;
    int depth;
    bool operator==(const TreeAt& other) const { return handle == other.handle && depth == other.depth; }
};

struct TreeAtHash {
    size_t operator()(const TreeAt& key) const
    {
        return static_cast<size_t>(key.handle * 0x9E3779B97F4A7C15ull) ^ static_cast<size_t>(key.depth);
    }
};

class AskCount {
public:
    // One ask of `tree` at `depth`, `level` nodes below its record's root.
    void Count(MtlBase* tree, int depth, int level)
    {
        // Nodes past the deepest level are written as null. A node without a
        // handle is never kept: it is written in full at every ask, and so
        // asks for its children every time.
        if (!tree || level >= kMaxMtlNodeLevels)
            return;
        const AnimHandle handle = Animatable::GetHandleByAnim(tree);
        if (handle == 0 || ++asks_[{handle, depth}] == 1)
            CountChildrenOf(tree, depth, level);
    }

    void NoteOnes() const
    {
        for (const auto& [tree, asks] : asks_)
            if (asks == 1)
                NoteMtlTreeAskedOnce(tree.handle, tree.depth);
    }

private:
    void CountChildrenOf(MtlBase* tree, int depth, int level)
    {
        const int maps = tree->NumSubTexmaps();
        for (int i = 0; i < maps; ++i)
            Count(tree->GetSubTexmap(i), depth + 1, level + 1);
        if (tree->SuperClassID() != MATERIAL_CLASS_ID)
            return;
        Mtl* mtl = static_cast<Mtl*>(tree);
        const int subs = mtl->NumSubMtls();
        for (int i = 0; i < subs; ++i)
            Count(mtl->GetSubMtl(i), depth + 1, level + 1);
    }

    std::unordered_map<TreeAt, int, TreeAtHash> asks_;
};

}  // namespace

void NoteTreesAskedOnce(const std::vector<MtlTreeRoot>& asks)
{
    AskCount count;
    for (const MtlTreeRoot& ask : asks)
        count.Count(ask.tree, ask.depth, 0);
    count.NoteOnes();
}

}  // namespace zv
