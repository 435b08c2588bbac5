// The node writer's side of tree reuse: what it tells the reuse scope while it
// writes, and how it asks for a copy of a tree written before.
#pragma once

#include <max.h>

#include <string>

namespace zv {

// The writer reached a node `level` nodes below its tree's root.
void NoteMtlNodeLevel(int level);
// A node was written as a reference to an id.
void NoteMtlNodeRef();
// A node was written as null because of the nesting limit.
void NoteMtlNodeCut();

// Inside a reuse scope: `text` becomes the copy of the tree kept for `handle` at
// `depth`, when one is kept and a fresh write would give the same text; the
// copy takes its ids and is remembered as written, as the fresh write would be.
bool CopyKeptMtlTree(AnimHandle handle, int depth, int level, std::wstring& text);

// Watches the fresh write of one node inside a reuse scope and keeps its text
// for later copies when the text stands on its own: no reference to a node
// written before it and no node cut by the nesting limit.
class MtlTreeKeeper {
public:
    MtlTreeKeeper(AnimHandle handle, int depth, int level);
    ~MtlTreeKeeper();
    MtlTreeKeeper(const MtlTreeKeeper&) = delete;
    MtlTreeKeeper& operator=(const MtlTreeKeeper&) = delete;
    void Keep(const std::wstring& text);

private:
    bool active_;
    AnimHandle handle_;
    int depth_, level_;
    size_t firstVisited_;
    int32_t firstId_;
    long long refsBefore_, cutsBefore_;
    int outerDeepest_;
    size_t firstTree_;     // trees kept before this write began
    size_t storedChunks_;  // the store's chunks then
    size_t storedFrom_;    // where its last chunk ended then
};

}  // namespace zv
