#include "materials/visited_mtl_nodes.h"

#include <unordered_map>

namespace zv {

namespace {

struct VisitedMtlNodes {
    std::vector<AnimHandle> handles;
    std::vector<int32_t> ids;  // beside the handle at the same position
    // handle -> id: a tree with thousands of maps asks for every one of them.
    std::unordered_map<AnimHandle, int32_t> index;
    int32_t counter = 0;  // the last id given out; never reset, so ids stay unique per process
};

VisitedMtlNodes visitedMtlNodes;

}  // namespace

void ResetVisitedMtlNodes()
{
    visitedMtlNodes.handles.clear();
    visitedMtlNodes.ids.clear();
    // Emptying a map keeps its buckets, and clearing them costs their number:
    // after one tree of thousands of maps every later reset would pay that.
    if (visitedMtlNodes.index.bucket_count() > 1024)
        std::unordered_map<AnimHandle, int32_t>().swap(visitedMtlNodes.index);
    else
        visitedMtlNodes.index.clear();
}

int32_t FindVisitedMtlNode(AnimHandle handle)
{
    if (handle == 0)
        return 0;
    const auto found = visitedMtlNodes.index.find(handle);
    return found == visitedMtlNodes.index.end() ? 0 : found->second;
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
    // A handle already known keeps its first id, as a search from the front would find it.
    if (handle == 0 || !visitedMtlNodes.index.emplace(handle, id).second)
        return;
    visitedMtlNodes.handles.push_back(handle);
    visitedMtlNodes.ids.push_back(id);
}

size_t VisitedMtlNodeCount() { return visitedMtlNodes.handles.size(); }

void AppendVisitedMtlNodesFrom(size_t first, std::vector<std::pair<AnimHandle, int32_t>>& nodes)
{
    for (size_t i = first; i < visitedMtlNodes.handles.size(); ++i)
        nodes.emplace_back(visitedMtlNodes.handles[i], visitedMtlNodes.ids[i]);
}

}  // namespace zv
