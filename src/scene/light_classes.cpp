/*
 * Sorts a scene light into a LightKind. Renderer lights are matched first by class name, whatever
 * their superclass. Other objects must be in the light superclass. They count as Photometric when
 * they name an IES file or have a known photometric class ID. They count as Standard when their
 * class ID is in the standard table with part B zero.
 */
#include "scene/light_classes.h"

#include "hostparams/class_names.h"
#include "hostparams/param_access.h"

namespace zv {

namespace {

struct NamedKind {
    const wchar_t* className;
    LightKind kind;
};
// Renderer lights are known by their class names, tried in this order.
const NamedKind kRendererLights[] = {
    {L"CoronaLight", LightKind::CoronaLight}, {L"CoronaSun", LightKind::CoronaSun},
    {L"VRayLight", LightKind::VRayLight},     {L"VRaySun", LightKind::VRaySun},
    {L"VRayIES", LightKind::VRayIES},         {L"VRayAmbientLight", LightKind::VRayAmbientLight},
};

struct StandardClass {
    unsigned long partA;
    const wchar_t* name;
};
// Spot and free spot share StdSpot, and directional and target directional share StdDirect.
const StandardClass kStandardLights[] = {
    {OMNI_LIGHT_CLASS_ID, L"StdOmni"},  {SPOT_LIGHT_CLASS_ID, L"StdSpot"},   {FSPOT_LIGHT_CLASS_ID, L"StdSpot"},
    {DIR_LIGHT_CLASS_ID, L"StdDirect"}, {TDIR_LIGHT_CLASS_ID, L"StdDirect"},
};

// Both parts of the class ID must match.
struct PhotometricClass {
    unsigned long partA, partB;
    const wchar_t* shape;
};
// The host's photometric lights, two classes per emitter shape.
const PhotometricClass kPhotometricLights[] = {
    {0x32375FCC, 0x0B025CF0, L"point"},  {0x658D4F97, 0x72CD4259, L"point"},     {0x78207401, 0x357F1D58, L"line"},
    {0x45076885, 0x40791449, L"line"},   {0x36507D92, 0x105A1A47, L"rectangle"}, {0x71794F9D, 0x70AE52F2, L"rectangle"},
    {0x5BCC6D42, 0x0C4F430E, L"disc"},   {0x38732348, 0x201758B3, L"disc"},      {0x7CA93582, 0x1ABB6B32, L"sphere"},
    {0x33FC7AE9, 0x54433DC5, L"sphere"}, {0x46F634E3, 0x0A327AAF, L"cylinder"},  {0x7C8B5B10, 0x4BD33E86, L"cylinder"},
};

// A non-empty "webfile" string parameter marks a light that uses an IES file.
bool HasIesFileName(Animatable* object)
{
    const ParamValue webfile = GetParamValueByName(object, L"webfile");
    return webfile.kind == ParamValueKind::String && !webfile.stringValue.empty();
}

}  // namespace

LightKind ClassifyLight(INode* node, TimeValue t)
{
    if (!node)
        return LightKind::None;
    Object* object = node->EvalWorldState(t, TRUE).obj;
    if (!object)
        return LightKind::None;
    const std::wstring className = GetClassNameString(object);
    // Name matches are checked before the superclass test, so these lights are classified even
    // outside the light superclass.
    for (const NamedKind& named : kRendererLights)
        if (className == named.className)
            return named.kind;
    if (object->SuperClassID() != LIGHT_CLASS_ID)
        return LightKind::None;
    // An IES file name makes a light Photometric even when its class ID is not in the table.
    if (HasIesFileName(object) || GetPhotometricShapeName(object))
        return LightKind::Photometric;
    return GetStandardLightClassName(object) ? LightKind::Standard : LightKind::None;
}

const wchar_t* GetStandardLightClassName(Animatable* object)
{
    if (!object || object->SuperClassID() != LIGHT_CLASS_ID)
        return nullptr;
    const Class_ID id = object->ClassID();
    // Any nonzero part B rules out a standard light.
    if (id.PartB() != 0)
        return nullptr;
    for (const StandardClass& row : kStandardLights)
        if (id.PartA() == row.partA)
            return row.name;
    return nullptr;
}

const wchar_t* GetPhotometricShapeName(Animatable* object)
{
    if (!object)
        return nullptr;
    const Class_ID id = object->ClassID();
    // Both parts are compared; the first match gives the shape.
    for (const PhotometricClass& row : kPhotometricLights)
        if (id == Class_ID(row.partA, row.partB))
            return row.shape;
    return nullptr;
}

}  // namespace zv
