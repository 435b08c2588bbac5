// Stand-in for the host's scene objects and modifiers: what a node references,
// what its evaluation yields, and the entries of its modifier stack.
#pragma once

#include "animtbl.h"

class HOSTAPI BaseObject : public ReferenceTarget {};

// The object at the base of a node's pipeline, or a derived object above it.
class HOSTAPI Object : public BaseObject {
public:
    SClass_ID SuperClassID() override;
    // Non-zero when the object can become an object of class `obtype`.
    virtual int CanConvertToType(Class_ID obtype);
    // The converted object: this object itself, a new one, or null.
    virtual Object* ConvertToType(TimeValue t, Class_ID obtype);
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
    virtual BOOL IsOrtho();
    // Distance from the camera to its focal plane (its target, for a target camera).
    virtual float GetTDist(TimeValue t, Interval& valid);
    // Non-zero when the near and far clipping planes are set by hand.
    virtual int GetManualClip();
    // `which`: CAM_HITHER_CLIP or CAM_YON_CLIP.
    virtual float GetClipDist(TimeValue t, int which, Interval& valid);
};

// The clipping planes of GetClipDist.
#define CAM_HITHER_CLIP 1
#define CAM_YON_CLIP 2

class HOSTAPI LightObject : public Object {
public:
    SClass_ID SuperClassID() override { return LIGHT_CLASS_ID; }
};

// One entry of a node's modifier stack.
class HOSTAPI Modifier : public BaseObject {};

// The result of evaluating a node at a time; obj is null when nothing came out.
class ObjectState {
public:
    ObjectState() = default;
    explicit ObjectState(Object* ob) : obj(ob) {}
    Object* obj = nullptr;
};
