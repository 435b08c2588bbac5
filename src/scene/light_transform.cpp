/*
 * Builds a light's placement text from the node's object transform. The transform is decomposed
 * into position, rotation and scale, and the raw basis rows are added after them.
 */
#include "scene/light_transform.h"

#include "json/json_text.h"

namespace zv {

namespace {

std::wstring PointText(const Point3& p, float factor)
{
    return FormatJsonPoint3(p.x * factor, p.y * factor, p.z * factor);
}

}  // namespace

std::wstring BuildTransformJson(INode* node, TimeValue t, float metresPerUnit, bool withTarget)
{
    const Matrix3 tm = node->GetObjectTM(t);
    Point3 position, scale;
    Quat rotation;
    DecomposeMatrix(tm, position, rotation, scale);
    // Only positions are scaled to metres. A node at (100,0,0) with 0.01 metres per unit writes
    // position (1,0,0), while its scale and basis rows are written unchanged.
    std::wstring text = L"\"transform\":{\"position\":" + PointText(position, metresPerUnit) + L",\"quat\":" +
                        FormatJsonQuat(rotation.x, rotation.y, rotation.z, rotation.w) + L",\"scale\":" +
                        PointText(scale, 1.0f) + L",\"basis\":[" + PointText(tm.GetRow(0), 1.0f) + L"," +
                        PointText(tm.GetRow(1), 1.0f) + L"," + PointText(tm.GetRow(2), 1.0f) + L"]}";
    // A node without a target adds no target entry, even when the writer asked for one.
    INode* target = withTarget ? node->GetTarget() : nullptr;
    if (target)
        text += L",\"target_transform\":{\"position\":" + PointText(target->GetObjectTM(t).GetTrans(), metresPerUnit) +
                L"}";
    return text;
}

}  // namespace zv
