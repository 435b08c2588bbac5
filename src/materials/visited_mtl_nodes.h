// The node writer's memory of what it has written: the handles of the nodes
// written in full since the last reset, with their ids, and the id counter.
#pragma once

#include <max.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zv {

// Opens a new reference scope: forgets the written nodes. Ids keep counting.
void ResetVisitedMtlNodes();

// The id of the node written for `handle` since the last reset; 0 when none.
int32_t FindVisitedMtlNode(AnimHandle handle);
// Gives out the next node id (1 for the first node while the plug-in is loaded).
int32_t NextMtlNodeId();
// Gives out `count` consecutive ids at once and returns the first of them.
int32_t TakeMtlNodeIds(int32_t count);
// The last id given out; 0 before the first.
int32_t LastMtlNodeId();
// Remembers a node written in full; a handle of 0 is never remembered.
void RecordVisitedMtlNode(AnimHandle handle, int32_t id);

// How many nodes are remembered; appends to `nodes` those remembered from
// position `first` on, in the order they were written.
size_t VisitedMtlNodeCount();
void AppendVisitedMtlNodesFrom(size_t first, std::vector<std::pair<AnimHandle, int32_t>>& nodes);

}  // namespace zv
