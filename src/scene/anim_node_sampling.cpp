/*
 * Turns host transforms and camera settings into plain numbers for the animation export: a matrix
 * becomes twelve doubles with its translation in metres, and a camera's field of view is read
 * frame by frame.
 */
#include "scene/anim_node_sampling.h"

namespace zv {

AnimSample MatrixToSample(const Matrix3& tm, double scale)
{
    AnimSample sample;
    for (int row = 0; row < 3; ++row) {
        const Point3& axis = tm.GetRow(row);
        sample.values[row * 3] = axis.x;
        sample.values[row * 3 + 1] = axis.y;
        sample.values[row * 3 + 2] = axis.z;
    }
    const Point3& move = tm.GetTrans();
    // Only the translation is scaled; the axis rows keep their lengths, so scale factors stay
    // unitless.
    sample.values[9] = static_cast<double>(move.x) * scale;
    sample.values[10] = static_cast<double>(move.y) * scale;
    sample.values[11] = static_cast<double>(move.z) * scale;
    return sample;
}

AnimSample SampleNodeAt(INode* node, AnimNodeKind kind, TimeValue t, double metresPerUnit)
{
    const Matrix3 tm = kind == AnimNodeKind::Mesh ? node->GetNodeTM(t) : node->GetObjectTM(t);
    return MatrixToSample(tm, metresPerUnit);
}

std::vector<double> SampleCameraFov(INode* node, const std::vector<std::int32_t>& frames, int ticksPerFrame)
{
    std::vector<double> fov;
    for (std::int32_t frame : frames) {
        // Frames become host ticks, e.g. frame 3 at 160 ticks per frame is time 480.
        const TimeValue t = frame * ticksPerFrame;
        Object* object = node->EvalWorldState(t, TRUE).obj;
        if (!object || object->SuperClassID() != CAMERA_CLASS_ID)
            return {};
        Interval valid;  // empty: the host narrows it, and nothing reads it back
        fov.push_back(static_cast<CameraObject*>(object)->GetFOV(t, valid));
    }
    return fov;
}

}  // namespace zv
