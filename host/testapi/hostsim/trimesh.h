// Test-facing builders of triangle-mesh objects and of the conversion of any
// object to one.
#pragma once

#include "hostsim.h"
#include "hostsim/mesh.h"

#include <triobj.h>

namespace hostsim {

// A triangle-mesh object (class "Editable Mesh") holding the given mesh.
HOSTAPI TriObject* MakeTriObject(int numVerts, const std::vector<FaceSpec>& faces);

// `object` can be converted to a triangle mesh, and the conversion gives
// `result` (null: the host gives nothing). Other objects cannot be converted,
// except a triangle mesh, which gives itself.
HOSTAPI void ConvertsToTriMesh(Object* object, TriObject* result);

struct ConversionCall {
    Object* object;
    TimeValue t;
};
// Every ConvertToType call, in order.
HOSTAPI const std::vector<ConversionCall>& ConversionCalls();

// Every object freed with DeleteMe, in order. The stand-in keeps the memory
// until Reset, so a test may still look at it.
HOSTAPI const std::vector<ReferenceMaker*>& FreedObjects();

}  // namespace hostsim
