/*
 * Answers the host's node, object and light queries from per-object state that the hostsim setters
 * below fill in. It records evaluation calls and light reads for later checks. Node transforms and
 * world states are functions of time, so a node can change across frames, and an unset function
 * falls back to a default matrix or the object reference. ResetScene clears only the recorded
 * calls and light reads, because the node state itself lives in the shared world.
 */
#include "world.h"

#include "hostsim/layers.h"
#include "hostsim/scene.h"

#include <algorithm>

using hostsim::StateOf;

namespace {

// Holds only recorded calls, apart from per-object state, so ResetScene can replace the whole
// struct.
struct Scene {
    std::vector<hostsim::EvalCall> evalCalls;
    std::vector<TimeValue> lightReads;
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

class SimGenLight : public GenLight {
public:
    explicit SimGenLight(const hostsim::GeneralLight& values) : v_(values) {}
    BOOL GetUseLight() override { return v_.on ? TRUE : FALSE; }
    Point3 GetRGBColor(TimeValue t, Interval&) override
    {
        Read(t);
        return Point3(v_.color.r, v_.color.g, v_.color.b);
    }
    // The comma operator logs the read before yielding the value, so every getter that takes a
    // time records it; GetUseLight and GetDecayType take none and record nothing.
    float GetIntensity(TimeValue t, Interval&) override { return Read(t), v_.intensity; }
    int GetDecayType() override { return v_.decayType; }
    float GetDecayRadius(TimeValue t, Interval&) override { return Read(t), v_.decayRadius; }
    float GetHotspot(TimeValue t, Interval&) override { return Read(t), v_.hotspot; }
    float GetFallsize(TimeValue t, Interval&) override { return Read(t), v_.falloff; }

private:
    static void Read(TimeValue t)
    {
        if (hostsim::RecordingCalls())
            TheScene().lightReads.push_back(t);
    }
    hostsim::GeneralLight v_;
};

}  // namespace

SClass_ID Object::SuperClassID() { return StateOf(this).superClass; }

Matrix3 INode::GetNodeTM(TimeValue t, Interval*)
{
    const auto& s = StateOf(this);
    // With no transform function set, the node answers with a default-constructed Matrix3.
    return s.nodeTM ? s.nodeTM(t) : Matrix3();
}

Matrix3 INode::GetObjectTM(TimeValue time, Interval* valid)
{
    const auto& s = StateOf(this);
    // Falls back to the node transform, so an object given no offset of its own sits at its node.
    return s.objectTM ? s.objectTM(time) : GetNodeTM(time, valid);
}

const ObjectState& INode::EvalWorldState(TimeValue time, BOOL evalHidden)
{
    // Throws here when ThrowOn armed this call, before the call is recorded.
    hostsim::MaybeThrow("EvalWorldState");
    if (hostsim::RecordingCalls())
        TheScene().evalCalls.push_back({this, time, evalHidden});
    auto& s = StateOf(this);
    // A node given SetWorldState answers only from that function, and an empty function gives
    // null; objectRef is used only when no world state was set.
    Object* obj = s.ownWorldState ? (s.worldState ? s.worldState(time) : nullptr) : s.objectRef;
    // Hidden nodes evaluate to null unless evalHidden is set. The state is stored on the node so
    // that the returned reference outlives the call, and the next evaluation of this node
    // overwrites it.
    s.lastEval = ObjectState(s.hidden && !evalHidden ? nullptr : obj);
    return s.lastEval;
}

Object* INode::GetObjectRef() { return StateOf(this).objectRef; }
INode* INode::GetTarget() { return StateOf(this).target; }
BOOL INode::IsTarget() { return StateOf(this).isTarget ? TRUE : FALSE; }
int INode::IsHidden(DWORD, BOOL) { return StateOf(this).hidden ? 1 : 0; }

namespace hostsim {

INode* SceneRoot()
{
    CoreState& core = Core();
    // Made on the first call and kept in the core state until Reset replaces it.
    if (!core.root) {
        core.root = Make<INode>();
        core.root->SetName(L"Scene Root");
    }
    return core.root;
}

INode* MakeNode(const wchar_t* name, INode* parent)
{
    INode* node = Make<INode>();
    SetName(node, name);
    // A null parent attaches the node to the scene root, creating the root if needed.
    AddChild(parent ? parent : SceneRoot(), node);
    return node;
}

Object* MakeObject(const wchar_t* className, SClass_ID superClass, Class_ID id)
{
    Object* object = Make<Object>();
    SetClass(object, className, id);
    // Object::SuperClassID reads this back.
    StateOf(object).superClass = superClass;
    return object;
}

void SetObjectRef(INode* node, Object* object) { StateOf(node, "SetObjectRef").objectRef = object; }

void SetWorldState(INode* node, Object* object)
{
    Require(node, "SetWorldState");
    // A constant object becomes a function that ignores time, so both overloads share one path and
    // both set ownWorldState.
    SetWorldState(node, [object](TimeValue) { return object; });
}

void SetWorldState(INode* node, std::function<Object*(TimeValue)> objectAt)
{
    auto& s = StateOf(node, "SetWorldState");
    // From here on EvalWorldState ignores objectRef for this node.
    s.ownWorldState = true;
    s.worldState = std::move(objectAt);
}

void SetHidden(INode* node, bool hidden) { StateOf(node, "SetHidden").hidden = hidden; }

void SetNodeTM(INode* node, const Matrix3& tm)
{
    Require(node, "SetNodeTM");
    SetNodeTM(node, [tm](TimeValue) { return tm; });
}

void SetNodeTM(INode* node, std::function<Matrix3(TimeValue)> tmAt)
{
    StateOf(node, "SetNodeTM").nodeTM = std::move(tmAt);
}

void SetObjectTM(INode* node, const Matrix3& tm)
{
    Require(node, "SetObjectTM");
    SetObjectTM(node, [tm](TimeValue) { return tm; });
}

void SetObjectTM(INode* node, std::function<Matrix3(TimeValue)> tmAt)
{
    StateOf(node, "SetObjectTM").objectTM = std::move(tmAt);
}

Matrix3 Translation(float x, float y, float z)
{
    Matrix3 tm;
    tm.SetTrans(Point3(x, y, z));
    return tm;
}

void SetTarget(INode* node, INode* target)
{
    StateOf(node, "SetTarget").target = target;
    // Marks the target so that IsTarget answers TRUE for it.
    if (target)
        StateOf(target).isTarget = true;
}

const std::vector<EvalCall>& EvalCalls() { return TheScene().evalCalls; }

void SetNodeLayer(INode* node, ReferenceTarget* layer)
{
    auto& refs = StateOf(node, "SetNodeLayer").refs;
    // Grows the reference list just far enough to hold the layer slot, padding with null, and
    // never shrinks it.
    refs.resize(std::max<size_t>(refs.size(), NODE_LAYER_REF + 1), nullptr);
    refs[NODE_LAYER_REF] = layer;
}

GenLight* MakeGeneralLight(const wchar_t* className, Class_ID id, const GeneralLight& values)
{
    // The light keeps its own copy of the values, so later edits to the caller's GeneralLight are
    // not seen.
    SimGenLight* light = Make<SimGenLight>(values);
    SetClass(light, className, id);
    return light;
}

const std::vector<TimeValue>& GeneralLightReadTimes() { return TheScene().lightReads; }

// The scene root lives in the core state, so this leaves it in place.
void ResetScene() { TheScene() = Scene(); }

}  // namespace hostsim
