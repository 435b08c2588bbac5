#include "materials/visited_mtl_nodes.h"

#include <algorithm>

namespace zv {

namespace {

struct VisitedMtlNodes {
    std::vector<AnimHandle> handles;
    std::vector<int32_t> ids;  // beside the handle at the same position
    // Open addressing over the positions above (position + 1; 0 is free), in one
    // array: a tree with thousands of maps asks for every one of them, and a
    // block per entry would fragment the heap for the rest of the package.
    std::vector<uint32_t> slots;
    int32_t counter = 0;  // the last id given out; never reset, so ids stay unique per process
};

VisitedMtlNodes visitedMtlNodes;

// The slot holding `handle`, or the free slot where it belongs.
size_t SlotOf(const std::vector<uint32_t>& slots, AnimHandle handle)
{
    const size_t mask = slots.size() - 1;
    size_t at = static_cast<size_t>((handle * 0x9E3779B97F4A7C15ull) >> 20) & mask;
    while (slots[at] != 0 && visitedMtlNodes.handles[slots[at] - 1] != handle)
        at = (at + 1) & mask;
    return at;
}

void GrowSlots()
{
    std::vector<uint32_t> slots(std::max<size_t>(64, visitedMtlNodes.slots.size() * 2), 0);
    for (uint32_t position : visitedMtlNodes.slots)
        if (position != 0)
            slots[SlotOf(slots, visitedMtlNodes.handles[position - 1])] = position;
    visitedMtlNodes.slots.swap(slots);
}

}  // namespace

void ResetVisitedMtlNodes()
{
    visitedMtlNodes.handles.clear();
    visitedMtlNodes.ids.clear();
    // After one tree of thousands of maps, clearing its slots at every later
    // reset would cost their number each time.
    if (visitedMtlNodes.slots.size() > 1024)
        std::vector<uint32_t>().swap(visitedMtlNodes.slots);
    else
        std::fill(visitedMtlNodes.slots.begin(), visitedMtlNodes.slots.end(), 0u);
}

int32_t FindVisitedMtlNode(AnimHandle handle)
{
    if (handle == 0 || visitedMtlNodes.slots.empty())
        return 0;
    const uint32_t position = visitedMtlNodes.slots[SlotOf(visitedMtlNodes.slots, handle)];
    return position == 0 ? 0 : visitedMtlNodes.ids[position - 1];
}

int32_t NextMtlNodeId() { return ++visitedMtlNodes.counter; }

int32_t TakeMtlNodeIds(int32_t count)
{
    const int32_t first = visitedMtlNodes.counter + 1;
    visitedMtlNodes.counter += count;
    return first;
}

int32_t LastMtlNodeId() { return visitedMtlNodes.counter; }

void RecordVisitedMtlNode(AnimHandle handle, int32_t id)
{
    if (handle == 0)
        return;
    if ((visitedMtlNodes.handles.size() + 1) * 2 > visitedMtlNodes.slots.size())
        GrowSlots();
    uint32_t& slot = visitedMtlNodes.slots[SlotOf(visitedMtlNodes.slots, handle)];
    // A handle already known keeps its first id, as a search from the front would find it.
    if (slot != 0)
        return;
    visitedMtlNodes.handles.push_back(handle);
    visitedMtlNodes.ids.push_back(id);
    slot = static_cast<uint32_t>(visitedMtlNodes.handles.size());
}

size_t VisitedMtlNodeCount() { return visitedMtlNodes.handles.size(); }

void AppendVisitedMtlNodesFrom(size_t first, std::vector<std::pair<AnimHandle, int32_t>>& nodes)
{
    for (size_t i = first; i < visitedMtlNodes.handles.size(); ++i)
        nodes.emplace_back(visitedMtlNodes.handles[i], visitedMtlNodes.ids[i]);
}

}  // namespace zv
