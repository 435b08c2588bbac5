// Stand-in for the host's triangle-mesh object.
#pragma once

#include "mesh.h"
#include "object.h"

#define triObjectClassID Class_ID(TRIOBJ_CLASS_ID, 0)

class HOSTAPI TriObject : public GeomObject {
public:
    Mesh mesh;
    Mesh& GetMesh() { return mesh; }
    Class_ID ClassID() override { return triObjectClassID; }
    // A triangle mesh converts to itself.
    int CanConvertToType(Class_ID obtype) override;
    Object* ConvertToType(TimeValue t, Class_ID obtype) override;
};
