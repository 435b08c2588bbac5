#include "materials/mtl_tree_reuse.h"

#include "materials/internal/mtl_tree_copies.h"
#include "materials/mtl_node_tree.h"
#include "materials/visited_mtl_nodes.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zv {

namespace {

// Kept text is bounded: a scene whose trees are all different gains nothing
// from keeping them, and its package must not be held twice in memory.
const size_t kMaxKeptChars = size_t(1) << 25;

// An id written in a kept text: where its digits stand and which of the
// tree's ids it is (0 for the tree's first).
struct IdSpot {
    size_t offset;
    size_t length;
    int32_t relative;
};

struct KeptTree {
    std::wstring text;
    std::vector<IdSpot> ids;
    // The nodes the tree remembers as written, ids relative to its first.
    std::vector<std::pair<AnimHandle, int32_t>> nodes;
    int32_t idCount;     // ids the tree gives out
    long long refCount;  // references among its ids
    int height;          // levels below its root that it reaches
};

// The indentation is part of the text, so a tree is kept per depth.
struct KeptKey {
    AnimHandle handle;
    int depth;
    bool operator==(const KeptKey& other) const { return handle == other.handle && depth == other.depth; }
};

struct KeptKeyHash {
    size_t operator()(const KeptKey& key) const
    {
        return std::hash<AnimHandle>()(key.handle) * 31 + static_cast<size_t>(key.depth);
    }
};

struct ReuseState {
    bool open = false;
    std::unordered_map<KeptKey, KeptTree, KeptKeyHash> trees;
    size_t keptChars = 0;
    // What the writer has done so far; a node's share is the change across its write.
    long long refs = 0;
    long long cuts = 0;
    int deepest = 0;
};

ReuseState reuse;

// The ids that the writer puts into a node's text, behind these two markers.
const wchar_t kNodeIdMarker[] = L"\"node_id\": ";
const wchar_t kRefMarker[] = L"{ \"ref\": ";

void FindIds(const std::wstring& text, const std::wstring& marker, int32_t firstId, std::vector<IdSpot>& ids)
{
    for (size_t at = text.find(marker); at != std::wstring::npos; at = text.find(marker, at + 1)) {
        const size_t digits = at + marker.size();
        size_t end = digits;
        long long value = 0;
        while (end < text.size() && end - digits < 10 && text[end] >= L'0' && text[end] <= L'9')
            value = value * 10 + (text[end++] - L'0');
        ids.push_back({digits, end - digits, static_cast<int32_t>(end > digits ? value - firstId : -1)});
    }
}

// The ids of a finished text, or false when the markers found are not exactly
// the ids the writer gave out (a class member that happens to read like one)
// or an id points outside the tree.
bool FindTreeIds(const std::wstring& text, int32_t firstId, int32_t idCount, long long refCount,
                 std::vector<IdSpot>& ids)
{
    FindIds(text, kNodeIdMarker, firstId, ids);
    FindIds(text, kRefMarker, firstId, ids);
    if (static_cast<long long>(ids.size()) != idCount + refCount)
        return false;
    for (const IdSpot& id : ids)
        if (id.relative < 0 || id.relative >= idCount)
            return false;
    std::sort(ids.begin(), ids.end(), [](const IdSpot& a, const IdSpot& b) { return a.offset < b.offset; });
    return true;
}

}  // namespace

MtlTreeReuseScope::MtlTreeReuseScope() : owner_(!reuse.open) { reuse.open = true; }

MtlTreeReuseScope::~MtlTreeReuseScope()
{
    if (!owner_)
        return;
    reuse.trees.clear();
    reuse.keptChars = 0;
    reuse.open = false;
}

void NoteMtlNodeLevel(int level) { reuse.deepest = std::max(reuse.deepest, level); }

void NoteMtlNodeRef() { ++reuse.refs; }

void NoteMtlNodeCut() { ++reuse.cuts; }

bool CopyKeptMtlTree(AnimHandle handle, int depth, int level, std::wstring& text)
{
    if (!reuse.open || handle == 0)
        return false;
    const auto found = reuse.trees.find({handle, depth});
    if (found == reuse.trees.end())
        return false;
    const KeptTree& tree = found->second;
    // Deeper down the limit would cut the tree; a node already written would
    // become a reference.
    if (level + tree.height >= kMaxMtlNodeLevels)
        return false;
    for (const auto& node : tree.nodes)
        if (FindVisitedMtlNode(node.first) != 0)
            return false;

    const int32_t firstId = TakeMtlNodeIds(tree.idCount);
    for (const auto& node : tree.nodes)
        RecordVisitedMtlNode(node.first, firstId + node.second);
    text.clear();
    text.reserve(tree.text.size() + tree.ids.size() * 2);
    size_t from = 0;
    for (const IdSpot& id : tree.ids) {
        text.append(tree.text, from, id.offset - from);
        text += std::to_wstring(firstId + id.relative);
        from = id.offset + id.length;
    }
    text.append(tree.text, from, std::wstring::npos);
    reuse.refs += tree.refCount;
    NoteMtlNodeLevel(level + tree.height);
    return true;
}

MtlTreeKeeper::MtlTreeKeeper(AnimHandle handle, int depth, int level)
    : active_(reuse.open && handle != 0),
      handle_(handle),
      depth_(depth),
      level_(level),
      firstVisited_(VisitedMtlNodeCount()),
      firstId_(LastMtlNodeId() + 1),
      refsBefore_(reuse.refs),
      cutsBefore_(reuse.cuts),
      outerDeepest_(reuse.deepest)
{
    reuse.deepest = level;
}

MtlTreeKeeper::~MtlTreeKeeper() { reuse.deepest = std::max(outerDeepest_, reuse.deepest); }

void MtlTreeKeeper::Keep(const std::wstring& text)
{
    if (!active_ || reuse.cuts != cutsBefore_ || reuse.keptChars + text.size() > kMaxKeptChars ||
        reuse.trees.count({handle_, depth_}))
        return;
    KeptTree tree;
    tree.idCount = LastMtlNodeId() - firstId_ + 1;
    tree.refCount = reuse.refs - refsBefore_;
    if (!FindTreeIds(text, firstId_, tree.idCount, tree.refCount, tree.ids))
        return;
    tree.nodes = VisitedMtlNodesFrom(firstVisited_);
    for (auto& node : tree.nodes)
        node.second -= firstId_;
    tree.height = reuse.deepest - level_;
    tree.text = text;
    reuse.keptChars += text.size();
    reuse.trees.emplace(KeptKey{handle_, depth_}, std::move(tree));
}

}  // namespace zv
