/*
 * Controls which objects convert to triangle meshes. ConvertsToTriMesh registers a result per
 * object, Object's conversion calls answer from that map, and TriObject converts to itself.
 * Conversion calls are logged while recording is on, and DeleteMe only records the object as freed
 * without destroying it.
 */
#include "world.h"

#include "hostsim/trimesh.h"

#include <map>

namespace {

struct Conversions {
    std::map<const Object*, TriObject*> results;
    std::vector<hostsim::ConversionCall> calls;
    std::vector<ReferenceMaker*> freed;
};

Conversions& TheConversions()
{
    static Conversions conversions;
    return conversions;
}

}  // namespace

int Object::CanConvertToType(Class_ID obtype)
{
    // Succeeds only for a tri-mesh request on a registered object.
    return obtype == triObjectClassID && TheConversions().results.count(this) ? 1 : 0;
}

Object* Object::ConvertToType(TimeValue t, Class_ID obtype)
{
    auto& c = TheConversions();
    if (hostsim::RecordingCalls())
        c.calls.push_back({this, t});
    auto it = c.results.find(this);
    // Gives the same registered pointer for every t, and null for any other class or an
    // unregistered object.
    return obtype == triObjectClassID && it != c.results.end() ? it->second : nullptr;
}

void ReferenceMaker::DeleteMe() { TheConversions().freed.push_back(this); }

int TriObject::CanConvertToType(Class_ID obtype) { return obtype == triObjectClassID ? 1 : 0; }

Object* TriObject::ConvertToType(TimeValue t, Class_ID obtype)
{
    if (hostsim::RecordingCalls())
        TheConversions().calls.push_back({this, t});
    // A TriObject converts to itself, not to a copy.
    return obtype == triObjectClassID ? this : nullptr;
}

namespace hostsim {

TriObject* MakeTriObject(int numVerts, const std::vector<FaceSpec>& faces)
{
    TriObject* tri = MakeClass<TriObject>(L"Editable Mesh", triObjectClassID);
    SetMesh(tri->GetMesh(), numVerts, faces);
    return tri;
}

void ConvertsToTriMesh(Object* object, TriObject* result)
{
    Require(object, "ConvertsToTriMesh");
    // Registering an object again replaces its earlier result.
    TheConversions().results[object] = result;
}
const std::vector<ConversionCall>& ConversionCalls() { return TheConversions().calls; }
const std::vector<ReferenceMaker*>& FreedObjects() { return TheConversions().freed; }
void ResetTriMesh() { TheConversions() = Conversions(); }

}  // namespace hostsim
