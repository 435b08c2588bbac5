// Test-facing builders of a scene: nodes below the root, what they reference
// and evaluate to, their transforms and targets, and standard lights. The
// system unit is set through hostsim/units.h.
#pragma once

#include "hostsim.h"

namespace hostsim {

// The root node, made on first use; Reset forgets it.
HOSTAPI INode* SceneRoot();
// A new node appended as the last child of `parent` (the root when null).
HOSTAPI INode* MakeNode(const wchar_t* name, INode* parent = nullptr);

// An object of any super class (helpers, shapes...); MakeClass<GeomObject> and
// MakeClass<LightObject> give geometry and lights.
HOSTAPI Object* MakeObject(const wchar_t* className, SClass_ID superClass, Class_ID id = Class_ID());

// The object the node references (instances share one). Evaluation yields it
// unless SetWorldState says otherwise. Null: the node references nothing.
HOSTAPI void SetObjectRef(INode* node, Object* object);
// Evaluation yields `object` at every time (null: nothing comes out).
HOSTAPI void SetWorldState(INode* node, Object* object);
HOSTAPI void SetWorldState(INode* node, std::function<Object*(TimeValue)> objectAt);
// A hidden node evaluates to nothing when evaluation leaves hidden nodes out.
HOSTAPI void SetHidden(INode* node, bool hidden);

// The pivot's transform (identity until set) and the world transform with the
// object offset (the pivot's transform until set).
HOSTAPI void SetNodeTM(INode* node, const Matrix3& tm);
HOSTAPI void SetNodeTM(INode* node, std::function<Matrix3(TimeValue)> tmAt);
HOSTAPI void SetObjectTM(INode* node, const Matrix3& tm);
HOSTAPI void SetObjectTM(INode* node, std::function<Matrix3(TimeValue)> tmAt);
// A transform that only moves.
HOSTAPI Matrix3 Translation(float x, float y, float z);

// `target` becomes the node's target and answers IsTarget (null: no target).
HOSTAPI void SetTarget(INode* node, INode* target);

struct EvalCall {
    INode* node;
    TimeValue t;
    BOOL evalHidden;
};
HOSTAPI const std::vector<EvalCall>& EvalCalls();

// --- Standard lights -----------------------------------------------------------
struct GeneralLight {
    bool on = true;
    Color color{1, 1, 1};
    float intensity = 1;
    int decayType = 0;
    float decayRadius = 40;
    float hotspot = 43;
    float falloff = 45;
};
// A light with the general-light interface; its super class is the light class.
HOSTAPI GenLight* MakeGeneralLight(const wchar_t* className, Class_ID id, const GeneralLight& values);
// Times at which any general-light value was read.
HOSTAPI const std::vector<TimeValue>& GeneralLightReadTimes();

}  // namespace hostsim
