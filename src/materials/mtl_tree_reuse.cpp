#include "materials/mtl_tree_reuse.h"

#include "materials/internal/mtl_tree_copies.h"
#include "materials/mtl_node_tree.h"
#include "materials/visited_mtl_nodes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace zv {

namespace {

// Kept text is bounded: a scene whose trees are all different gains nothing
// from keeping them, and its package must not be held twice in memory.
const size_t kMaxKeptChars = size_t(1) << 24;
// Kept text is stored in chunks of this size, so that keeping more never
// copies what is kept already.
const size_t kKeptChunkChars = size_t(1) << 20;

// An id written in a kept text: where its digits stand (from the tree's
// start) and which of the tree's ids it is (0 for the tree's first).
struct IdSpot {
    size_t offset;
    size_t length;
    int32_t relative;
};

// One kept tree: its pieces in the shared stores below. The stores hold all
// trees one after another, so keeping thousands of trees costs few allocations.
struct KeptTree {
    size_t chunk, textAt, textLength;  // textAt within the chunk
    size_t idsAt, idCountInText;       // its IdSpots
    size_t nodesAt, nodeCount;         // the nodes it remembers as written, ids relative to its first
    int32_t firstId;                   // the first id it gave out when written
    int32_t idCount;                   // ids the tree gives out
    long long refCount;                // references among its ids
    int height;                        // levels below its root that it reaches
};

// The indentation is part of the text, so a tree is kept per depth.
struct KeptKey {
    AnimHandle handle;  // 0 marks a free slot: such a node is never kept
    int depth;
    bool operator==(const KeptKey& other) const { return handle == other.handle && depth == other.depth; }
};

// Where `key` would stand in a power-of-two table of `size` slots.
size_t HomeSlot(const KeptKey& key, size_t size)
{
    return (static_cast<size_t>((key.handle * 0x9E3779B97F4A7C15ull) >> 20) * 31 + key.depth) & (size - 1);
}

// Keys by open addressing in one array: a scene of unique materials notes
// one for every material and map.
class KeptKeySet {
public:
    bool Has(const KeptKey& key) const { return !slots_.empty() && slots_[SlotOf(slots_, key)].handle != 0; }
    void Add(const KeptKey& key)
    {
        if ((count_ + 1) * 2 > slots_.size())
            Grow();
        KeptKey& slot = slots_[SlotOf(slots_, key)];
        if (slot.handle == 0) {
            slot = key;
            ++count_;
        }
    }
    void Clear()
    {
        std::vector<KeptKey>().swap(slots_);
        count_ = 0;
    }

private:
    static size_t SlotOf(const std::vector<KeptKey>& slots, const KeptKey& key)
    {
        size_t at = HomeSlot(key, slots.size());
        while (slots[at].handle != 0 && !(slots[at] == key))
            at = (at + 1) & (slots.size() - 1);
        return at;
    }
    void Grow()
    {
        std::vector<KeptKey> slots(slots_.empty() ? 1 << 12 : slots_.size() * 2, KeptKey{0, 0});
        for (const KeptKey& key : slots_)
            if (key.handle != 0)
                slots[SlotOf(slots, key)] = key;
        slots_.swap(slots);
    }
    std::vector<KeptKey> slots_;  // a power of two in size, at most half in use
    size_t count_ = 0;
};

// Kept trees by handle and depth, open addressing in one array: thousands of
// small blocks kept alive among the writer's own texts would fragment the heap
// and slow every later allocation of the package write.
class KeptTrees {
public:
    const KeptTree* Find(const KeptKey& key) const
    {
        if (slots_.empty())
            return nullptr;
        const Slot& slot = slots_[SlotOf(slots_, key)];
        return slot.key.handle == 0 ? nullptr : &trees_[slot.tree];
    }
    void Add(const KeptKey& key, const KeptTree& tree)
    {
        if ((trees_.size() + 1) * 2 > slots_.size())
            Grow();
        Slot& slot = slots_[SlotOf(slots_, key)];
        if (slot.key.handle != 0)
            return;
        // The tree first: a slot never names a tree that failed to go in
        // (the room Grow asks for may not have been given).
        trees_.push_back(tree);
        slot = {key, trees_.size() - 1};
    }
    size_t Count() const { return trees_.size(); }
    // The trees in the order they were added.
    KeptTree& At(size_t i) { return trees_[i]; }
    void Clear()
    {
        std::vector<Slot>().swap(slots_);
        std::vector<KeptTree>().swap(trees_);
    }

private:
    struct Slot {
        KeptKey key;
        size_t tree;
    };
    // The slot holding `key`, or the free slot where it belongs.
    static size_t SlotOf(const std::vector<Slot>& slots, const KeptKey& key)
    {
        const size_t mask = slots.size() - 1;
        size_t at = HomeSlot(key, slots.size());
        while (slots[at].key.handle != 0 && !(slots[at].key == key))
            at = (at + 1) & mask;
        return at;
    }
    void Grow()
    {
        std::vector<Slot> slots(slots_.empty() ? 1 << 15 : slots_.size() * 2, Slot{{0, 0}, 0});
        for (const Slot& slot : slots_)
            if (slot.key.handle != 0)
                slots[SlotOf(slots, slot.key)] = slot;
        slots_.swap(slots);
        trees_.reserve(slots_.size() / 2);
    }
    std::vector<Slot> slots_;  // a power of two in size, at most half in use
    std::vector<KeptTree> trees_;
};

struct ReuseState {
    bool open = false;
    KeptTrees trees;
    std::vector<std::wstring> chunks;
    size_t keptChars = 0;
    std::vector<IdSpot> ids;
    std::vector<std::pair<AnimHandle, int32_t>> nodes;
    // The trees asked for once only (handle, depth).
    KeptKeySet askedOnce;
    // Scratch for placing kept trees inside a tree that holds them.
    std::vector<size_t> firstSpotOf, placedAt;
    // What the writer has done so far; a node's share is the change across its write.
    long long refs = 0;
    long long cuts = 0;
    int deepest = 0;
};

ReuseState reuse;

// The ids that the writer puts into a node's text, behind these two markers.
const wchar_t kNodeIdMarker[] = L"\"node_id\": ";
const wchar_t kRefMarker[] = L"{ \"ref\": ";

// One pass for both markers, stopping only at a double quote followed by the
// first letter of either marker's key; the scan runs over every tree's text
// once per level it is kept at, so it checks characters in place rather than
// calling the run-time library for every quote.
void FindIds(const std::wstring& text, int32_t firstId, std::vector<IdSpot>& ids)
{
    const std::wstring_view all(text);
    const std::wstring_view nodeId(kNodeIdMarker), ref(kRefMarker);
    const size_t quoteInRef = ref.find(L'"');
    const wchar_t* const chars = text.data();
    for (size_t quote = 0; quote + 1 < text.size(); ++quote) {
        if (chars[quote] != L'"' || (chars[quote + 1] != nodeId[1] && chars[quote + 1] != ref[quoteInRef + 1]))
            continue;
        size_t digits = 0;
        if (all.compare(quote, nodeId.size(), nodeId) == 0)
            digits = quote + nodeId.size();
        else if (quote >= quoteInRef && all.compare(quote - quoteInRef, ref.size(), ref) == 0)
            digits = quote - quoteInRef + ref.size();
        else
            continue;
        size_t end = digits;
        long long value = 0;
        while (end < text.size() && end - digits < 10 && text[end] >= L'0' && text[end] <= L'9')
            value = value * 10 + (text[end++] - L'0');
        const long long relative = end > digits ? value - firstId : -1;
        ids.push_back({digits, end - digits, relative > INT32_MAX ? -1 : static_cast<int32_t>(relative)});
    }
}

// Appends the ids of a finished text to `ids`; false when the markers found
// are not exactly the ids the writer gave out (a class member that happens to
// read like one) or an id points outside the tree.
bool FindTreeIds(const std::wstring& text, int32_t firstId, int32_t idCount, long long refCount,
                 std::vector<IdSpot>& ids)
{
    const size_t first = ids.size();
    FindIds(text, firstId, ids);
    if (static_cast<long long>(ids.size() - first) != idCount + refCount)
        return false;
    for (size_t i = first; i < ids.size(); ++i)
        if (ids[i].relative < 0 || ids[i].relative >= idCount)
            return false;
    std::sort(ids.begin() + static_cast<std::ptrdiff_t>(first), ids.end(),
              [](const IdSpot& a, const IdSpot& b) { return a.offset < b.offset; });
    return true;
}

// The trees kept from `firstTree` on were written inside the tree whose text
// is `text` and whose ids start at `firstId` and stand at reuse.ids[idsAt...]
// (sorted by offset). Puts where each of them stands in `text` into
// reuse.placedAt; false unless every one of them is there verbatim and they
// all lie after where the store ended when that write began (`storedChunks`
// chunks, the last one `storedFrom` long), so that `text` can take their place.
bool PlaceKeptTreesIn(const std::wstring& text, int32_t firstId, int32_t idCount, size_t idsAt, size_t firstTree,
                      size_t storedChunks, size_t storedFrom)
{
    reuse.placedAt.clear();
    const size_t treeCount = reuse.trees.Count();
    if (firstTree >= treeCount || reuse.chunks.size() != std::max<size_t>(storedChunks, 1))
        return false;
    const size_t lastChunk = reuse.chunks.size() - 1;
    // A tree's own node id comes before any reference to it, so the first
    // spot of an id is where that node is written.
    const size_t none = static_cast<size_t>(-1);
    reuse.firstSpotOf.assign(static_cast<size_t>(idCount), none);
    for (size_t i = reuse.ids.size(); i-- > idsAt;)
        reuse.firstSpotOf[static_cast<size_t>(reuse.ids[i].relative)] = reuse.ids[i].offset;
    const std::wstring& chunk = reuse.chunks[lastChunk];
    for (size_t t = firstTree; t < treeCount; ++t) {
        const KeptTree& inner = reuse.trees.At(t);
        if (inner.chunk != lastChunk || inner.textAt < storedFrom || inner.idCountInText == 0)
            return false;
        const IdSpot& own = reuse.ids[inner.idsAt];
        const long long relative = static_cast<long long>(inner.firstId) + own.relative - firstId;
        if (relative < 0 || relative >= idCount || reuse.firstSpotOf[static_cast<size_t>(relative)] == none)
            return false;
        const size_t spot = reuse.firstSpotOf[static_cast<size_t>(relative)];
        if (spot < own.offset)
            return false;
        const size_t at = spot - own.offset;
        if (at + inner.textLength > text.size() ||
            text.compare(at, inner.textLength, chunk, inner.textAt, inner.textLength) != 0)
            return false;
        reuse.placedAt.push_back(at);
    }
    return true;
}

}  // namespace

MtlTreeReuseScope::MtlTreeReuseScope() : owner_(!reuse.open)
{
    if (!owner_)
        return;
    reuse.open = true;
    // Room for a typical scene from the start: growing step by step from small
    // would leave a trail of freed blocks in the heap.
    reuse.ids.reserve(size_t(1) << 15);
    reuse.nodes.reserve(size_t(1) << 15);
}

MtlTreeReuseScope::~MtlTreeReuseScope()
{
    if (!owner_)
        return;
    reuse.trees.Clear();
    // Given back, not only emptied: a package's trees can take many megabytes.
    std::vector<std::wstring>().swap(reuse.chunks);
    reuse.keptChars = 0;
    std::vector<IdSpot>().swap(reuse.ids);
    std::vector<std::pair<AnimHandle, int32_t>>().swap(reuse.nodes);
    reuse.askedOnce.Clear();
    reuse.open = false;
}

void NoteMtlTreeAskedOnce(AnimHandle handle, int depth)
{
    if (reuse.open && handle != 0)
        reuse.askedOnce.Add({handle, depth});
}

void NoteMtlNodeLevel(int level) { reuse.deepest = std::max(reuse.deepest, level); }

void NoteMtlNodeRef() { ++reuse.refs; }

void NoteMtlNodeCut() { ++reuse.cuts; }

bool CopyKeptMtlTree(AnimHandle handle, int depth, int level, std::wstring& text)
{
    if (!reuse.open || handle == 0)
        return false;
    const KeptTree* kept = reuse.trees.Find({handle, depth});
    if (!kept)
        return false;
    const KeptTree& tree = *kept;
    // Deeper down the limit would cut the tree; a node already written would
    // become a reference.
    if (level + tree.height >= kMaxMtlNodeLevels)
        return false;
    const auto nodes = reuse.nodes.begin() + static_cast<std::ptrdiff_t>(tree.nodesAt);
    for (auto node = nodes; node != nodes + static_cast<std::ptrdiff_t>(tree.nodeCount); ++node)
        if (FindVisitedMtlNode(node->first) != 0)
            return false;

    const int32_t firstId = TakeMtlNodeIds(tree.idCount);
    for (auto node = nodes; node != nodes + static_cast<std::ptrdiff_t>(tree.nodeCount); ++node)
        RecordVisitedMtlNode(node->first, firstId + node->second);
    const std::wstring& keptText = reuse.chunks[tree.chunk];
    text.clear();
    text.reserve(tree.textLength + tree.idCountInText * 2);
    size_t from = 0;
    for (size_t i = tree.idsAt; i < tree.idsAt + tree.idCountInText; ++i) {
        const IdSpot& id = reuse.ids[i];
        text.append(keptText, tree.textAt + from, id.offset - from);
        text += std::to_wstring(firstId + id.relative);
        from = id.offset + id.length;
    }
    text.append(keptText, tree.textAt + from, tree.textLength - from);
    reuse.refs += tree.refCount;
    NoteMtlNodeLevel(level + tree.height);
    return true;
}

MtlTreeKeeper::MtlTreeKeeper(AnimHandle handle, int depth, int level)
    : active_(reuse.open && handle != 0 && !reuse.askedOnce.Has({handle, depth})),
      handle_(handle),
      depth_(depth),
      level_(level),
      firstVisited_(VisitedMtlNodeCount()),
      firstId_(LastMtlNodeId() + 1),
      refsBefore_(reuse.refs),
      cutsBefore_(reuse.cuts),
      outerDeepest_(reuse.deepest),
      firstTree_(reuse.trees.Count()),
      storedChunks_(reuse.chunks.size()),
      storedFrom_(reuse.chunks.empty() ? 0 : reuse.chunks.back().size())
{
    reuse.deepest = level;
}

MtlTreeKeeper::~MtlTreeKeeper() { reuse.deepest = std::max(outerDeepest_, reuse.deepest); }

void MtlTreeKeeper::Keep(const std::wstring& text)
{
    if (!active_ || reuse.cuts != cutsBefore_ || reuse.keptChars + text.size() > kMaxKeptChars ||
        reuse.trees.Find({handle_, depth_}))
        return;
    KeptTree tree;
    tree.idCount = LastMtlNodeId() - firstId_ + 1;
    tree.refCount = reuse.refs - refsBefore_;
    tree.idsAt = reuse.ids.size();
    if (!FindTreeIds(text, firstId_, tree.idCount, tree.refCount, reuse.ids)) {
        reuse.ids.resize(tree.idsAt);
        return;
    }
    tree.idCountInText = reuse.ids.size() - tree.idsAt;
    tree.nodesAt = reuse.nodes.size();
    AppendVisitedMtlNodesFrom(firstVisited_, reuse.nodes);
    tree.nodeCount = reuse.nodes.size() - tree.nodesAt;
    for (size_t i = tree.nodesAt; i < reuse.nodes.size(); ++i)
        reuse.nodes[i].second -= firstId_;
    tree.height = reuse.deepest - level_;
    tree.firstId = firstId_;
    // The trees kept while this one was written stand inside its text: when
    // they were stored last, this text takes their place, and they are found
    // inside it. The store then holds each text once, not once per level.
    const bool holdsKept =
        PlaceKeptTreesIn(text, firstId_, tree.idCount, tree.idsAt, firstTree_, storedChunks_, storedFrom_);
    // Room first, where the text goes: the trees it holds are given up only
    // once nothing can fail any more, so a failed allocation leaves them whole.
    // A text larger than a chunk gets a chunk of its own.
    const size_t from = holdsKept ? storedFrom_ : (reuse.chunks.empty() ? 0 : reuse.chunks.back().size());
    const bool newChunk = reuse.chunks.empty() || from + text.size() > reuse.chunks.back().capacity();
    if (newChunk) {
        std::wstring fresh;
        fresh.reserve(std::max(kKeptChunkChars, text.size()));
        reuse.chunks.push_back(std::move(fresh));
    }
    if (holdsKept) {
        std::wstring& held = reuse.chunks[reuse.chunks.size() - (newChunk ? 2 : 1)];
        reuse.keptChars -= held.size() - storedFrom_;
        held.resize(storedFrom_);
    }
    std::wstring& chunk = reuse.chunks.back();
    tree.chunk = reuse.chunks.size() - 1;
    tree.textAt = chunk.size();
    tree.textLength = text.size();
    chunk += text;
    reuse.keptChars += text.size();
    if (holdsKept) {
        for (size_t t = firstTree_; t < reuse.trees.Count(); ++t) {
            KeptTree& inner = reuse.trees.At(t);
            inner.chunk = tree.chunk;
            inner.textAt = tree.textAt + reuse.placedAt[t - firstTree_];
        }
    }
    reuse.trees.Add({handle_, depth_}, tree);
}

}  // namespace zv
