/*
 * Builds the package's "cameras" array from the scene at the current time. CollectCamerasJson
 * walks the scene nodes, keeps those whose evaluated object is a camera, and passes each to
 * CameraRecord. CameraRecord writes the name, layer, class, placement, orientation and basis, then
 * appends the members LensMembers gathers: distances, clipping, ortho width, every listed
 * parameter the camera class has, and an exposure value from ExposureValue. Positions and targets
 * are scaled to metres by the scene unit scale. Directions and the basis stay in scene axes.
 */
#include "scene/cameras_json.h"

#include "hostparams/class_names.h"
#include "hostparams/param_access.h"
#include "hostparams/param_members.h"
#include "json/json_text.h"
#include "scene/package_records.h"
#include "scene/scene_layers.h"
#include "scene/scene_nodes.h"
#include "scene/scene_units.h"

#include <cmath>
#include <vector>

namespace zv {

namespace {

// One host parameter name and the JSON key its value is written under.
struct ParamKey {
    const wchar_t* param;
    const wchar_t* key;
};

// Camera classes name one setting differently; every name found is written,
// so a key can repeat.
const ParamKey kParamKeys[] = {
    {L"film_width_mm", L"sensor_width"},
    {L"film_width", L"sensor_width"},
    {L"sensorWidth", L"sensor_width"},
    {L"focal_length_mm", L"focal_length"},
    {L"focal_length", L"focal_length"},
    {L"focalLength", L"focal_length"},
    {L"f_number", L"f_number"},
    {L"fStop", L"f_number"},
    {L"use_dof", L"dof_on"},
    {L"enableDof", L"dof_on"},
    {L"focus_distance", L"focus_distance"},
    {L"dofOverrideFocusDistance", L"focus_distance"},
    {L"specify_focus", L"focus_override"},
    {L"overrideFocusDistance", L"focus_override"},
    {L"zoom_factor", L"zoom"},
    {L"zoomFactor", L"zoom"},
    {L"autoVerticalTilt", L"auto_vertical_tilt"},
    {L"auto_vertical_tilt_correction", L"auto_vertical_tilt"},
    {L"lens_tilt_auto", L"auto_vertical_tilt"},
    {L"verticalTilt", L"vertical_tilt"},
    {L"vertical_tilt_correction", L"vertical_tilt"},
    {L"lens_tilt", L"vertical_tilt"},
    {L"horizontalTilt", L"horizontal_tilt"},
    {L"horizontal_tilt_correction", L"horizontal_tilt"},
    {L"lens_horTilt", L"horizontal_tilt"},
    {L"verticalShift", L"vertical_shift"},
    {L"vertical_shift", L"vertical_shift"},
    {L"horizontalShift", L"horizontal_shift"},
    {L"horizontal_shift", L"horizontal_shift"},
    {L"ISO", L"iso"},
    {L"shutter_speed", L"shutter_speed"},
    {L"exposure", L"exposure_mode"},
    {L"vignetting", L"vignetting"},
    {L"vignetting_amount", L"vignetting_amount"},
};

// Film exposure constant of the photographic exposure equation.
const double kExposureConstant = 3.97866;
// A free camera looks at a point this many scene units ahead.
const float kFreeTargetDistance = 100.0f;

// Gives three comma-separated numbers without brackets; the caller writes the brackets.
std::wstring Vector(const Point3& p)
{
    return FormatJsonFloat(p.x) + L", " + FormatJsonFloat(p.y) + L", " + FormatJsonFloat(p.z);
}

// Turns scene units into metres when s is metres per unit; for example, 250 units at 0.01 m per
// unit becomes 2.5.
Point3 Scaled(const Point3& p, float s) { return Point3(p.x * s, p.y * s, p.z * s); }

// The exposure value of a physical camera's settings; false when it has none.
bool ExposureValue(CameraObject* camera, TimeValue t, float unitMeters, float& ev)
{
    // All five parameters must read as numbers. A camera class that lacks any of them gives false,
    // so its record gets no exposure_ev.
    double iso = 0, shutter = 0, exposure = 0, fNumber = 0, focal = 0;
    if (!ReadParamAsDouble(camera, L"ISO", iso) || !ReadParamAsDouble(camera, L"shutter_speed", shutter) ||
        !ReadParamAsDouble(camera, L"exposure", exposure) || !ReadParamAsDouble(camera, L"f_number", fNumber) ||
        !ReadParamAsDouble(camera, L"focal_length", focal))
        return false;
    // A NaN exposure counts as set: only an exact 0 switches it off.
    if (exposure == 0.0 || !(iso > 0) || !(shutter > 0) || !(fNumber > 0) || !(focal > 0))
        return false;
    // Focus defaults to the target distance. A nonzero specify_focus replaces it with
    // focus_distance, if that parameter can be read.
    double focus = GetCameraTargetDistance(camera, t);
    double specify = 0;
    if (ReadParamAsDouble(camera, L"specify_focus", specify) && specify != 0.0)
        ReadParamAsDouble(camera, L"focus_distance", focus);
    // Scene units to millimetres, to match the focal length; for example, 500 units at 0.01 m per
    // unit gives 5000 mm.
    const double focusMm = static_cast<double>(unitMeters) * focus * 1000.0;
    // Thin-lens image distance: focusing closer than infinity dims the image.
    const double image = focusMm > focal ? focusMm * focal / (focusMm - focal) : focal;
    // With focal 50 and focus 5000 mm, the image distance is 5000*50/4950 ≈ 50.51, so
    // magnification ≈ 0.990. At or inside the focal length the image distance equals focal, and
    // magnification is 1.
    const double magnification = focal / image;
    // For example, ISO 100, shutter 50, f-number 8 and magnification 1 give 100*3.97866/50/64 ≈
    // 0.1243.
    const double h = iso * kExposureConstant / shutter / (fNumber * fNumber) * magnification * magnification;
    // Rejects zero or NaN, so the logarithm below is only taken of a positive number.
    if (!(h > 0))
        return false;
    // Base-2 logarithm; for h ≈ 0.1243 the result is about -3.01.
    ev = static_cast<float>(std::log(h) / std::log(2.0));
    return true;
}

// Member order is fixed. target_distance appears only when positive, and clip_on always. The clip
// distances follow only with manual clipping, then ortho_width, the parameter rows and
// exposure_ev.
JsonMemberList LensMembers(CameraObject* camera, TimeValue t, float unitMeters, float fov, bool ortho)
{
    JsonMemberList members;
    const float targetDistance = GetCameraTargetDistance(camera, t);
    if (targetDistance > 0)
        members.Add(L"target_distance", FormatJsonFloat(targetDistance));
    const bool manualClip = camera->GetManualClip() != 0;
    members.Add(L"clip_on", FormatJsonBool(manualClip));
    if (manualClip) {
        members.push_back(
            MakeJsonMember(L"clip_near", FormatJsonFloat(GetCameraClipDistance(camera, t, CAM_HITHER_CLIP))));
        members.Add(L"clip_far", FormatJsonFloat(GetCameraClipDistance(camera, t, CAM_YON_CLIP)));
    }
    // Width is 2 * target distance * tan(fov/2). For a fov of π/2 and a target distance of 100,
    // this is 200.
    if (ortho && targetDistance > 0)
        members.push_back(
            MakeJsonMember(L"ortho_width", FormatJsonFloat(std::tan(fov * 0.5f) * (targetDistance * 2.0f))));
    // Every row is tried. A class that has two host names for one key writes that key twice.
    for (const ParamKey& pk : kParamKeys)
        AppendParamMember(members, camera, pk.param, pk.key);
    float ev = 0;
    if (ExposureValue(camera, t, unitMeters, ev))
        members.Add(L"exposure_ev", FormatJsonFloat(ev));
    return members;
}

// Writes one record as indented text. Its last member carries no trailing comma, because each lens
// member is preceded by ",\n".
std::wstring CameraRecord(INode* node, CameraObject* camera, TimeValue t, float unitMeters)
{
    const Matrix3 tm = node->GetObjectTM(t);
    const Point3 position = tm.GetTrans();
    const Point3& back = tm.GetRow(2);
    // The camera looks down its local negative Z axis, so the view direction is the third row
    // negated.
    const Point3 direction = Normalize(Point3(-back.x, -back.y, -back.z));
    const Point3 up = Normalize(tm.GetRow(1));
    INode* targetNode = node->GetTarget();
    Point3 target;
    if (targetNode) {
        target = targetNode->GetNodeTM(t).GetTrans();
    } else {
        // A free camera gets a point 100 scene units along its view direction; it is scaled to
        // metres with the position.
        target = Point3(position.x + kFreeTargetDistance * direction.x, position.y + kFreeTargetDistance * direction.y,
                        position.z + kFreeTargetDistance * direction.z);
    }
    Interval fovValid;
    const float fov = camera->GetFOV(t, fovValid);
    const bool ortho = camera->IsOrtho() != 0;
    const MCHAR* name = node->GetName();

    std::wstring out = L"  {\n    \"camera_name\": \"";
    // A camera with no name is written with an empty string.
    AppendEscapedJsonString(out, name ? name : L"");
    out += L"\",\n    \"layer\": \"";
    AppendEscapedJsonString(out, GetNodeLayerName(node));
    out += L"\",\n    \"layer_id\": ";
    out += std::to_wstring(GetNodeLayerIndex(node));
    out += L",\n    \"camera_class\": \"";
    AppendEscapedJsonString(out, GetClassNameString(camera));
    out += L"\",\n    \"position\": [";
    out += Vector(Scaled(position, unitMeters));
    out += L"],\n    \"target\": [";
    out += Vector(Scaled(target, unitMeters));
    out += L"],\n    \"direction\": [";
    out += Vector(direction);
    out += L"],\n    \"up\": [";
    out += Vector(up);
    out += L"],\n    \"fov_horizontal\": ";
    out += FormatJsonFloat(fov);
    out += L",\n    \"has_target\": ";
    out += FormatJsonBool(targetNode != nullptr);
    out += L",\n    \"ortho\": ";
    out += FormatJsonBool(ortho);
    out += L",\n    \"basis\": [";
    // The three rows are written as they are, without normalising, so any scale in the transform
    // stays in them.
    for (int row = 0; row < 3; ++row) {
        const Point3& r = tm.GetRow(row);
        if (row)
            out += L", ";
        out += FormatJsonPoint3(r.x, r.y, r.z);
    }
    out += L"]";
    for (std::wstring_view member : LensMembers(camera, t, unitMeters, fov, ortho)) {
        out += L",\n    ";
        out += member;
    }
    out += L"\n  }";
    return out;
}

}  // namespace

// Int and Bool parameters become whole numbers. A flag such as specify_focus therefore reads as 0
// or 1, and only a nonzero value counts as on.
bool ReadParamAsDouble(Animatable* camera, const wchar_t* name, double& value)
{
    const ParamValue read = GetParamValueByName(camera, name);
    switch (read.kind) {
    case ParamValueKind::Float: value = static_cast<double>(read.floatValue); return true;
    case ParamValueKind::Int: value = static_cast<double>(read.intValue); return true;
    case ParamValueKind::Bool: value = read.boolValue ? 1.0 : 0.0; return true;
    default: return false;
    }
}

float GetCameraClipDistance(CameraObject* camera, TimeValue t, int which)
{
    Interval valid;
    // The validity interval is discarded; only the value at t is returned.
    return camera->GetClipDist(t, which, valid);
}

float GetCameraTargetDistance(CameraObject* camera, TimeValue t)
{
    Interval valid;
    return camera->GetTDist(t, valid);
}

// EvalWorldState gives the object at the top of the node's stack. Nodes whose result is not in the
// camera superclass are skipped.
std::wstring CollectCamerasJson(ExportLog& log)
{
    const TimeValue t = CurrentSceneTime();
    const float unitMeters = GetSceneUnitScaleMeters();
    std::vector<INode*> nodes;
    // Without the core interface no nodes are collected, and only "Cameras exported: 0" is logged.
    if (Interface* ip = GetCOREInterface())
        CollectSceneNodes(ip->GetRootNode(), nodes);
    std::vector<std::wstring> records;
    for (INode* node : nodes) {
        Object* object = node->EvalWorldState(t, TRUE).obj;
        if (!object || object->SuperClassID() != CAMERA_CLASS_ID)
            continue;
        records.push_back(CameraRecord(node, static_cast<CameraObject*>(object), t, unitMeters));
        const MCHAR* name = node->GetName();
        log.push_back(L"  camera exported: " + std::wstring(name ? name : L""));
    }
    // The count is logged even when it is zero.
    log.push_back(L"Cameras exported: " + std::to_wstring(records.size()));
    if (records.empty())
        return std::wstring();
    return L",\n  \"cameras\": [\n" + JoinPackageRecords(records) + L"  ]";
}

}  // namespace zv
