/*
 * Checks how CollectLayersJson writes the layer manager's listed layers as a JSON array, and how
 * GetNodeLayerIndex, GetNodeLayerName and GetNodeLayer resolve a node's layer. Scenes are built
 * with hostsim, which the fixture resets before each test; table tests reset it again before each
 * case so layers and nodes do not carry over. Null entries, layers the manager does not list, and
 * a missing manager or core interface show what the queries answer when no listed layer backs a
 * reference.
 */
#include "scene/scene_layers.h"

#include <hostsim/layers.h>
#include <hostsim/scene.h>

#include <gtest/gtest.h>

#include <functional>

using namespace zv;

namespace {

using hostsim::LayerSpec;

class SceneLayers : public ::testing::Test {
protected:
    // Layer and node counters restart, so indices in the expected text count from 0.
    void SetUp() override { hostsim::Reset(); }
};

TEST_F(SceneLayers, EachListedLayerIsOneLineWithItsOwnStates)
{
    // Parents hidden and frozen: the children's own states are written, not the inherited ones.
    ILayer* walls = hostsim::MakeLayer({L"Walls", nullptr, true, true, true, 0x0080FF});
    // The null entry at index 1 writes no line, yet the next layer's parent index still refers to
    // Walls as 0.
    hostsim::AddNullLayer();
    // The quotes in this name must come out escaped, and its colour 0x010203 is written as [3, 2,
    // 1], so the lowest byte becomes the first component.
    hostsim::MakeLayer({L"Walls \"inner\"", walls, false, false, false, 0x010203});
    ILayer* unlisted = hostsim::MakeUnlistedLayer({L"Unlisted", nullptr, true, true, true, 0});
    // The parent exists but is not listed by the manager, so it is written as -1 and the unlisted
    // parent itself writes no line.
    hostsim::MakeLayer({L"Orphan", unlisted, false, true, true, 0xFFFFFF});

    // Entries are indented four spaces and the closing bracket two, as for an array nested inside
    // a larger document.
    EXPECT_EQ(CollectLayersJson(),
              L"[\n"
              L"    {\"name\": \"Walls\", \"parent\": -1, \"hidden\": true, \"frozen\": true, \"renderable\": true, "
              L"\"color\": [255, 128, 0]},\n"
              L"    {\"name\": \"Walls \\\"inner\\\"\", \"parent\": 0, \"hidden\": false, \"frozen\": false, "
              L"\"renderable\": false, \"color\": [3, 2, 1]},\n"
              L"    {\"name\": \"Orphan\", \"parent\": -1, \"hidden\": false, \"frozen\": true, \"renderable\": true, "
              L"\"color\": [255, 255, 255]}\n"
              L"  ]");
}

TEST_F(SceneLayers, NoLayersGiveAnEmptyArray)
{
    struct Case {
        const char* what;
        std::function<void()> setup;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"a manager without layers", [] {}, L"[]"},
        {"no layer manager", [] { hostsim::SetLayerManagerAvailable(false); }, L"[]"},
        {"no core interface", [] { hostsim::Core().available = false; }, L"[]"},
        {"only a null entry: the list still reports one layer", [] { hostsim::AddNullLayer(); }, L"[\n  ]"},
    };
    for (const Case& c : cases) {
        // Each setup changes global hostsim state, so the reset has to come before it and not
        // after the previous case.
        hostsim::Reset();
        c.setup();
        EXPECT_EQ(CollectLayersJson(), c.expected) << c.what;
    }
}

TEST_F(SceneLayers, ANodeIsOnALayerOnlyWhenTheManagerListsIt)
{
    struct Case {
        const char* what;
        std::function<INode*()> setup;  // builds the scene, answers the node to look up
        int32_t index;
        const wchar_t* name;
    };
    const Case cases[] = {
        {"listed layer after a null entry",
         [] {
             hostsim::MakeLayer({L"0"});
             hostsim::AddNullLayer();
             ILayer* layer = hostsim::MakeLayer({L"Lights"});
             INode* node = hostsim::MakeNode(L"n");
             hostsim::SetNodeLayer(node, layer);
             return node;
         },
         2, L"Lights"},
        {"layer the manager does not list",
         [] {
             hostsim::MakeLayer({L"0"});
             INode* node = hostsim::MakeNode(L"n");
             hostsim::SetNodeLayer(node, hostsim::MakeUnlistedLayer({L"Gone"}));
             return node;
         },
         -1, L""},
        {"a reference that is no layer",
         [] {
             hostsim::MakeLayer({L"0"});
             INode* node = hostsim::MakeNode(L"n");
             // A texture map sits in the layer reference slot; since it is not a listed layer,
             // every lookup fails.
             hostsim::SetNodeLayer(node, hostsim::MakeClass<Texmap>(L"Noise"));
             return node;
         },
         -1, L""},
        {"no layer reference",
         [] {
             hostsim::MakeLayer({L"0"});
             return hostsim::MakeNode(L"n");
         },
         -1, L""},
        {"no layer manager",
         [] {
             ILayer* layer = hostsim::MakeLayer({L"0"});
             INode* node = hostsim::MakeNode(L"n");
             hostsim::SetNodeLayer(node, layer);
             hostsim::SetLayerManagerAvailable(false);
             return node;
         },
         -1, L""},
        {"no node",
         [] {
             hostsim::MakeLayer({L"0"});
             return static_cast<INode*>(nullptr);
         },
         -1, L""},
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        INode* node = c.setup();
        EXPECT_EQ(GetNodeLayerIndex(node), c.index) << c.what;
        EXPECT_EQ(GetNodeLayerName(node), c.name) << c.what;
        // When a listed layer is found, GetNodeLayer must give the very object held in
        // NODE_LAYER_REF; in every other case it gives null.
        ILayer* layer = GetNodeLayer(node);
        EXPECT_EQ(layer ? static_cast<ReferenceTarget*>(layer) : nullptr,
                  c.index < 0 ? nullptr : node->GetReference(NODE_LAYER_REF))
            << c.what << ": the layer object";
    }
}

}  // namespace
