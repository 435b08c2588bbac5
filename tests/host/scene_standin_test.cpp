#include <hostsim/layers.h>
#include <hostsim/scene.h>

#include <gtest/gtest.h>

namespace {

// What the scene writers rely on the stand-in for: evaluation that can leave
// hidden nodes out, two transforms that differ, targets, and a layer reference.
TEST(SceneStandIn, NodesEvaluateTransformAndTarget)
{
    hostsim::Reset();
    INode* node = hostsim::MakeNode(L"Lamp");
    INode* target = hostsim::MakeNode(L"Lamp.Target");
    LightObject* light = hostsim::MakeClass<LightObject>(L"CoronaLight");
    hostsim::SetObjectRef(node, light);
    hostsim::SetHidden(node, true);
    hostsim::SetTarget(node, target);
    hostsim::SetNodeTM(node, hostsim::Translation(1, 2, 3));

    // With no second argument the hidden node still yields its light. Passing FALSE below asks for
    // hidden nodes to be left out, so the same node then evaluates to nothing.
    EXPECT_EQ(node->EvalWorldState(0).obj, light) << "hidden nodes evaluated by default";
    EXPECT_EQ(node->EvalWorldState(0, FALSE).obj, nullptr) << "hidden node left out";
    EXPECT_EQ(light->SuperClassID(), LIGHT_CLASS_ID) << "light super class";
    EXPECT_EQ(node->GetObjectTM(0).GetTrans().z, 3.0f) << "object transform defaults to the node transform";
    // The object transform gets z = 4 while the node transform stays at z = 3, so each getter can
    // only pass by returning its own transform.
    hostsim::SetObjectTM(node, hostsim::Translation(1, 2, 4));
    EXPECT_EQ(node->GetNodeTM(0).GetTrans().z, 3.0f) << "node transform unchanged by the object offset";
    EXPECT_EQ(node->GetObjectTM(0).GetTrans().z, 4.0f) << "object transform with the offset";
    EXPECT_EQ(node->GetTarget(), target) << "target";
    EXPECT_TRUE(target->IsTarget()) << "target flag";
    EXPECT_FALSE(node->IsTarget()) << "the light is no target";

    ILayer* layer = hostsim::MakeLayer({L"L"});
    hostsim::SetNodeLayer(node, layer);
    EXPECT_EQ(node->GetReference(NODE_LAYER_REF), layer) << "layer reference";
}

TEST(SceneStandIn, DecompositionGivesTranslationRotationAndScale)
{
    // Rotated 90 degrees about z (x goes to y), scaled 2, 3, 4, moved to (5, 6, 7).
    const Matrix3 tm(Point3(0, 2, 0), Point3(-3, 0, 0), Point3(0, 0, 4), Point3(5, 6, 7));
    Point3 p, s;
    Quat q;
    DecomposeMatrix(tm, p, q, s);
    // Packs the three components into one number: (5, 6, 7) gives 5 + 60 + 700 = 765, so one exact
    // check covers the whole translation.
    EXPECT_EQ(p.x + p.y * 10 + p.z * 100, 765.0f) << "translation";
    // Each scale is the length of one axis row: (0, 2, 0) has length 2, (-3, 0, 0) length 3, (0,
    // 0, 4) length 4.
    EXPECT_FLOAT_EQ(s.x, 2) << "scale x";
    EXPECT_FLOAT_EQ(s.y, 3) << "scale y";
    EXPECT_FLOAT_EQ(s.z, 4) << "scale z";
    // A 90-degree turn about z is the quaternion (0, 0, sin 45°, cos 45°), and both of those are
    // about 0.7071068.
    EXPECT_NEAR(q.z, 0.7071068f, 1e-6) << "rotation about z";
    EXPECT_NEAR(q.w, 0.7071068f, 1e-6) << "rotation scalar part";
    EXPECT_EQ(q.x + q.y, 0.0f) << "no rotation about x or y";
}

}  // namespace
