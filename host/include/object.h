// Stand-in for the host's scene objects: what a node references and what its
// evaluation yields.
#pragma once

#include "animtbl.h"

class HOSTAPI Object : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override;
};

class HOSTAPI GeomObject : public Object {
public:
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
};

class HOSTAPI CameraObject : public Object {
public:
    SClass_ID SuperClassID() override { return CAMERA_CLASS_ID; }
    // Horizontal field of view in radians; narrows `valid` to where it holds.
    virtual float GetFOV(TimeValue t, Interval& valid);
};

class HOSTAPI LightObject : public Object {
public:
    SClass_ID SuperClassID() override { return LIGHT_CLASS_ID; }
};

// The result of evaluating a node at a time; obj is null when nothing came out.
class ObjectState {
public:
    ObjectState() = default;
    explicit ObjectState(Object* ob) : obj(ob) {}
    Object* obj = nullptr;
};
