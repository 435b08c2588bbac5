#include "materials/visited_mtl_nodes.h"

#include <vector>

namespace zv {

namespace {

struct VisitedMtlNodes {
    std::vector<AnimHandle> handles;
    std::vector<int32_t> ids;  // beside the handle at the same position
    int32_t counter = 0;       // the last id given out; never reset, so ids stay unique per process
};

VisitedMtlNodes visitedMtlNodes;

}  // namespace

void ResetVisitedMtlNodes()
{
    visitedMtlNodes.handles.clear();
    visitedMtlNodes.ids.clear();
}

int32_t FindVisitedMtlNode(AnimHandle handle)
{
    if (handle == 0)
        return 0;
    for (size_t i = 0; i < visitedMtlNodes.handles.size(); ++i)
        if (visitedMtlNodes.handles[i] == handle)
            return visitedMtlNodes.ids[i];
    return 0;
}

int32_t NextMtlNodeId() { return ++visitedMtlNodes.counter; }

int32_t LastMtlNodeId() { return visitedMtlNodes.counter; }

void RecordVisitedMtlNode(AnimHandle handle, int32_t id)
{
    if (handle == 0)
        return;
    visitedMtlNodes.handles.push_back(handle);
    visitedMtlNodes.ids.push_back(id);
}

}  // namespace zv
