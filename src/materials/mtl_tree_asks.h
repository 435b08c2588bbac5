// How often the node writer will ask for each tree below a package's material
// records, counted before the records are written: a tree asked for once
// keeps no copy for later uses that cannot come.
#pragma once

#include <max.h>

#include <vector>

namespace zv {

// A tree a record asks for, at the depth it is written at.
struct MtlTreeRoot {
    MtlBase* tree;
    int depth;
};

// Inside a reuse scope, with one entry per ask of the records: notes as asked
// for once every tree (by handle and depth) that one ask only reaches, the
// roots and the slot maps and sub-materials below them. The trees below a
// tree are counted at its first ask only, as later ones are copies. The count
// reads no parameter; a tree asked for again after all, through a path it
// does not follow, is written again, which gives the same text at the cost
// of its reads. A host call that fails passes through, and nothing is noted.
void NoteTreesAskedOnce(const std::vector<MtlTreeRoot>& asks);

}  // namespace zv
