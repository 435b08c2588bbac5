/*
 * Builds derived objects that pair one base object with a fixed list of modifiers, and lets a node
 * store its object reference in its per-object state.
 */
#include "world.h"

#include "hostsim/pipelines.h"

namespace {

class DerivedObject : public IDerivedObject {
public:
    DerivedObject(Object* base, std::vector<Modifier*> modifiers) : base_(base), modifiers_(std::move(modifiers)) {}
    int NumModifiers() override { return static_cast<int>(modifiers_.size()); }
    Modifier* GetModifier(int index) override
    {
        // Any index below zero or at or past the count gives null instead of reading outside the
        // vector.
        return index >= 0 && index < NumModifiers() ? modifiers_[index] : nullptr;
    }
    Object* GetObjRef() override { return base_; }

private:
    Object* base_;
    std::vector<Modifier*> modifiers_;
};

}  // namespace

void INode::SetObjectRef(Object* object) { hostsim::StateOf(this).objectRef = object; }

namespace hostsim {

IDerivedObject* MakeDerivedObject(Object* base, const std::vector<Modifier*>& modifiers)
{
    return Make<DerivedObject>(base, modifiers);
}

}  // namespace hostsim
