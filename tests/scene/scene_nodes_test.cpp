/*
 * Checks that CollectSceneNodes appends a post-order walk of a subtree to a vector: each child
 * comes before its parent, the scene root is left out, any other start node is included last, and
 * a null start adds nothing.
 */
#include "scene/scene_nodes.h"

#include <hostsim/scene.h>

#include <gtest/gtest.h>

using namespace zv;

namespace {

// Joins the node names with commas, so that a whole list is compared as one string.
std::wstring Names(const std::vector<INode*>& nodes)
{
    std::wstring names;
    for (INode* node : nodes)
        names += (names.empty() ? L"" : L",") + std::wstring(node->GetName());
    return names;
}

TEST(SceneNodes, ChildrenComeBeforeTheirParentAndTheRootIsLeftOut)
{
    hostsim::Reset();
    INode* a = hostsim::MakeNode(L"A");
    INode* a1 = hostsim::MakeNode(L"A1", a);
    hostsim::MakeNode(L"A1a", a1);
    hostsim::MakeNode(L"A2", a);
    hostsim::MakeNode(L"B");

    struct Case {
        const char* what;
        INode* start;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"from the root", hostsim::SceneRoot(), L"A1a,A1,A2,A,B"},
        {"from a node below the root: the node itself comes last", a, L"A1a,A1,A2,A"},
        {"a leaf", a1->GetChildNode(0), L"A1a"},
        {"no node", nullptr, L""},
    };
    for (const Case& c : cases) {
        std::vector<INode*> nodes;
        CollectSceneNodes(c.start, nodes);
        EXPECT_EQ(Names(nodes), c.expected) << c.what;
    }
}

TEST(SceneNodes, TheListIsAppendedTo)
{
    hostsim::Reset();
    INode* b = hostsim::MakeNode(L"B");
    // The vector starts with B already in it, and the call must not clear it.
    std::vector<INode*> nodes{b};
    CollectSceneNodes(hostsim::SceneRoot(), nodes);
    EXPECT_EQ(Names(nodes), L"B,B");
}

}  // namespace
