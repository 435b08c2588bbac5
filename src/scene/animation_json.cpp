#include "scene/animation_json.h"

#include "scene/anim_curve_reduce.h"
#include "scene/anim_json_text.h"
#include "scene/anim_node_sampling.h"
#include "scene/preorder_nodes.h"
#include "scene/scene_units.h"

#include <max.h>

#include <share.h>
#include <stdio.h>

#include <cmath>
#include <new>
#include <optional>
#include <utility>

namespace zv {

namespace {

// Location in metres, rotation in radians, scale factors and lens angles alike.
const double kTolerance = 1e-5;

std::optional<AnimNodeKind> KindAtTimeZero(INode* node)
{
    Object* object = node->EvalWorldState(0, TRUE).obj;
    if (!object)
        return std::nullopt;
    switch (object->SuperClassID()) {
    case GEOMOBJECT_CLASS_ID: return AnimNodeKind::Mesh;
    case CAMERA_CLASS_ID: return AnimNodeKind::Camera;
    case LIGHT_CLASS_ID: return AnimNodeKind::Light;
    default: return std::nullopt;
    }
}

const char* KindName(AnimNodeKind kind)
{
    switch (kind) {
    case AnimNodeKind::Camera: return "camera";
    case AnimNodeKind::Light: return "light";
    default: return "mesh";
    }
}

// Any of the 12 numbers leaves the first frame's value by more than the tolerance.
bool Moves(const std::vector<AnimSample>& samples)
{
    for (size_t i = 1; i < samples.size(); ++i)
        for (size_t k = 0; k < samples[i].values.size(); ++k)
            if (std::fabs(samples[i].values[k] - samples[0].values[k]) > kTolerance)
                return true;
    return false;
}

struct NodeAnimation {
    AnimNodeRecord record;
    std::int32_t keys = 0;
};

// The record of one node, or none when it is not a mesh, camera or light or
// nothing of it changes beyond the tolerance.
std::optional<NodeAnimation> AnimateNode(INode* node, const std::vector<std::int32_t>& frames, int ticksPerFrame,
                                         double metresPerUnit)
{
    if (node->IsTarget())
        return std::nullopt;  // a target moves with what it aims at, which carries the aim
    const std::optional<AnimNodeKind> kind = KindAtTimeZero(node);
    if (!kind)
        return std::nullopt;

    std::vector<AnimSample> samples;
    samples.reserve(frames.size());
    for (std::int32_t frame : frames)
        samples.push_back(SampleNodeAt(node, *kind, frame * ticksPerFrame, metresPerUnit));

    NodeAnimation out;
    if (*kind == AnimNodeKind::Camera) {
        const std::vector<double> fov = SampleCameraFov(node, frames, ticksPerFrame);
        if (fov.size() == frames.size())
            out.record.lens = ReduceCurve(frames, fov, kTolerance);
        if (out.record.lens.size() < 2)
            out.record.lens.clear();
    }
    if (!Moves(samples) && out.record.lens.empty())
        return std::nullopt;

    std::vector<std::vector<double>> channels(9, std::vector<double>(frames.size()));
    std::optional<Vector3d> previous;
    for (size_t i = 0; i < samples.size(); ++i) {
        const DecomposedSample d = DecomposeSample(samples[i], previous);
        previous = d.rotation;
        out.record.shear = out.record.shear || d.shear;
        for (int axis = 0; axis < 3; ++axis) {
            channels[axis][i] = d.location[axis];
            channels[3 + axis][i] = d.rotation[axis];
            channels[6 + axis][i] = d.scale[axis];
        }
    }
    bool animated = false;
    for (int c = 0; c < 9; ++c) {
        out.record.curves[c] = ReduceCurve(frames, channels[c], kTolerance);
        out.keys += static_cast<std::int32_t>(out.record.curves[c].size());
        animated = animated || out.record.curves[c].size() > 1;
    }
    if (!animated && out.record.lens.empty())
        return std::nullopt;

    const MCHAR* name = node->GetName();
    out.record.name = name ? name : L"";
    out.record.kind = KindName(*kind);
    out.record.rest = SampleNodeAt(node, *kind, 0, metresPerUnit);
    return out;
}

// Replaces the file; other processes may read it meanwhile. The text counts as
// written only when every byte went out and the file closed without error; a
// file cut short is removed, so that it cannot pass for the animation. The
// last bytes wait in the runtime's buffer: they are flushed before the close,
// because a runtime may not report their failure from fclose (Wine's does not).
enum class FileWrite { CannotOpen, Failed, Written };
FileWrite WriteWholeFile(const std::wstring& path, const std::string& text)
{
    FILE* file = _wfsopen(path.c_str(), L"wb", _SH_DENYNO);
    if (!file)
        return FileWrite::CannotOpen;
    const bool allOut = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    if (allOut && flushed && closed)
        return FileWrite::Written;
    _wremove(path.c_str());
    return FileWrite::Failed;
}

AnimExportResult WriteAnimation(const std::wstring& jobFolder, ExportLog& log)
{
    Interface* core = GetCOREInterface();
    const int ticksPerFrame = GetTicksPerFrame();
    const Interval range = core->GetAnimRange();
    // Integer division truncates toward zero, also for a negative start.
    const std::int32_t firstFrame = range.Start() / ticksPerFrame;
    const std::int32_t lastFrame = range.End() / ticksPerFrame;
    const double metresPerUnit = GetSceneUnitScaleMeters();

    std::vector<std::int32_t> frames;
    for (long long f = firstFrame; f <= lastFrame; ++f)
        frames.push_back(static_cast<std::int32_t>(f));
    if (frames.size() < 2) {
        log.push_back(L"Animation: range has one frame \u2014 nothing to write");
        return {};
    }

    std::vector<INode*> nodes;
    CollectNodesPreOrder(core->GetRootNode(), nodes);

    AnimExportResult result;
    int shearCount = 0;
    std::string records;
    for (INode* node : nodes) {
        std::optional<NodeAnimation> animation;
        try {
            animation = AnimateNode(node, frames, ticksPerFrame, metresPerUnit);
        } catch (const std::bad_alloc&) {
            throw;  // not the node's fault: left out, it would be missing from a file that looks whole
        } catch (...) {
            continue;  // a node the host cannot evaluate is left out, whatever else it throws
        }
        if (!animation)
            continue;
        if (result.nodesWritten > 0)
            records += ',';
        records += AnimNodeRecordText(animation->record);
        ++result.nodesWritten;
        result.keysWritten += animation->keys;
        shearCount += animation->record.shear ? 1 : 0;
    }
    if (result.nodesWritten == 0) {
        log.push_back(L"Animation: no moving nodes \u2014 animation.json not written");
        return {};
    }

    const std::string text = AnimFileHead(GetFrameRate(), firstFrame, lastFrame) + records + AnimFileTail();
    const std::wstring path = jobFolder + L"\\animation.json";
    // The outcome's texts and the log's room for its line are made before the
    // file, so that no allocation can fail once the file is on disk.
    std::wstring message = L"cannot write " + path;
    std::wstring cannotWriteLine = L"Animation: " + message;
    std::wstring line = L"Animation: " + std::to_wstring(result.nodesWritten) + L" moving node(s), " +
                        std::to_wstring(result.keysWritten) + L" key(s), frames " + std::to_wstring(firstFrame) +
                        L".." + std::to_wstring(lastFrame);
    if (shearCount != 0)
        line += L", with shear: " + std::to_wstring(shearCount);
    log.reserve(log.size() + 1);

    const FileWrite outcome = WriteWholeFile(path, text);
    if (outcome == FileWrite::CannotOpen) {
        result.message = std::move(message);
        log.push_back(std::move(cannotWriteLine));
        return result;
    }
    result.written = outcome == FileWrite::Written;
    log.push_back(std::move(line));
    return result;
}

}  // namespace

AnimExportResult WriteAnimationJson(const std::wstring& jobFolder, ExportLog& log)
{
    const size_t linesBefore = log.size();
    try {
        return WriteAnimation(jobFolder, log);
    } catch (...) {
        // The host failed outside any one node, or memory anywhere; either
        // comes before the file is opened. Still one line, when there is
        // memory left for it.
        try {
            if (log.size() == linesBefore)
                log.push_back(L"Animation: stopped by an unexpected error \u2014 animation.json not written");
        } catch (...) {
        }
        return {};
    }
}

}  // namespace zv
