#include "scene/scene_package.h"

#include "hostparams/class_names.h"
#include "hostparams/param_access.h"
#include "json/json_text.h"
#include "json/utf8_blocks.h"
#include "materials/displacement_record.h"
#include "materials/material_record.h"
#include "materials/mtl_tree_reuse.h"
#include "materials/visited_mtl_nodes.h"
#include "scene/cameras_json.h"
#include "scene/environment_json.h"
#include "scene/export_log.h"
#include "scene/lights_json.h"
#include "scene/locale_scope.h"
#include "scene/node_material_ids.h"
#include "scene/package_geometry.h"
#include "scene/render_settings.h"
#include "scene/scene_layers.h"
#include "scene/scene_units.h"
#include "scene/unique_object_names.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zv {

namespace {

const wchar_t kMaterialError[] = L"buildMaterialJson exception";

std::wstring NodeName(INode* node)
{
    const MCHAR* name = node->GetName();
    return name ? std::wstring(name) : std::wstring();
}

std::wstring IdsText(const std::vector<int32_t>& ids)
{
    std::vector<std::wstring> items;
    for (int32_t id : ids)
        items.push_back(std::to_wstring(id));
    return JoinJsonArrayRaw(items);
}

std::wstring ErrorsText(const std::vector<std::wstring>& errors)
{
    std::vector<std::wstring> items;
    for (const std::wstring& error : errors)
        items.push_back(QuoteJsonString(error));
    return JoinJsonArrayRaw(items);
}

// One object's record up to its material's text, and that text: the material
// is the bulk of the record and goes into the package as it is, uncopied.
struct ObjectRecordText {
    std::wstring head;
    std::wstring material;
};

// Only the material is guarded: its failure costs this object its material
// and nothing else.
ObjectRecordText ObjectRecord(INode* node, TimeValue t, ExportLog& log)
{
    const std::wstring ids = IdsText(CollectNodeMaterialIds(node, t));
    std::vector<std::wstring> errors;
    std::wstring material;
    try {
        material = BuildMaterialJson(node->GetMtl());
    } catch (...) {
        errors.push_back(kMaterialError);
        material = L"null";
    }
    const std::wstring name = NodeName(node);
    for (const std::wstring& error : errors)
        log.push_back(L"[" + name + L"] " + error);
    Object* object = node->EvalWorldState(t, TRUE).obj;
    const std::wstring className = object ? GetClassNameString(object) : std::wstring();

    std::wstring record = L"  {\n    \"object_name\": \"";
    record += EscapeJsonString(name);
    record += L"\",\n    \"object_class\": \"";
    record += EscapeJsonString(className);
    record += L"\",\n    \"layer\": \"";
    record += EscapeJsonString(GetNodeLayerName(node));
    record += L"\",\n    \"layer_id\": ";
    record += std::to_wstring(GetNodeLayerIndex(node));
    record += L",\n    \"material_ids\": ";
    record += ids;
    record += L",\n    \"displacement_mod\": ";
    record += BuildDisplacementModJson(node);
    record += L",\n    \"errors\": ";
    record += ErrorsText(errors);
    record += L",\n    \"material\": ";
    return {std::move(record), std::move(material)};
}

// The package's head and the rest of it: the head (pieces up to the objects
// array) is asked of the host after the records, but stands before them.
struct PackageText {
    Utf8Blocks head;
    Utf8Blocks body;
    int32_t objectCount = 0;
};

void Append(Utf8Blocks& bytes, const std::wstring& text)
{
    if (!bytes.Append(text))
        throw std::runtime_error("the package text could not be converted to UTF-8");
}

// The whole package, in UTF-8 as it is built: each object record is converted
// as soon as it exists and then dropped, so the text is held once. Nothing
// touches the disk before it is complete.
void BuildPackageText(PackageText& package, ExportLog& log, const ExportLog& renamingLines)
{
    ResetVisitedMtlNodes();
    // Objects share materials and maps: each tree is read from the host once per package.
    const MtlTreeReuseScope reuse;
    const TimeValue t = CurrentSceneTime();
    const std::vector<INode*> geometry = CollectPackageGeometryNodes(t);
    log.push_back(L"Geometry objects with materials: " + std::to_wstring(geometry.size()));
    log.insert(log.end(), renamingLines.begin(), renamingLines.end());
    MakeObjectNamesUnique(geometry, log);

    std::vector<Mtl*> materials;
    materials.reserve(geometry.size());
    for (INode* node : geometry)
        materials.push_back(node->GetMtl());
    NoteMaterialRecordsToCome(materials);

    // Every node gives one record, so the last one is known before it is built.
    for (size_t i = 0; i < geometry.size(); ++i) {
        const ObjectRecordText record = ObjectRecord(geometry[i], t, log);
        Append(package.body, record.head);
        Append(package.body, record.material);
        Append(package.body, i + 1 < geometry.size() ? L"\n  },\n" : L"\n  }\n");
    }
    package.objectCount = static_cast<int32_t>(geometry.size());
    std::wstring tail = L"  ]";
    tail += CollectLightsJson(log);
    tail += CollectCamerasJson(log);
    tail += CollectEnvironmentJson(log);
    tail += L"\n}";
    Append(package.body, tail);

    const ColorPipelineInfo pipeline = QueryColorPipeline();
    std::wstring text = L"{\n  \"exporter\": \"Kelvane\",\n  \"version\": \"1.0\",\n"
                        L"  \"build_marker\": \"v3.63-slicer\",\n  \"scene_color_mode\": \"";
    text += EscapeJsonString(pipeline.mode);
    text += L"\",\n  \"scene_rendering_space\": \"";
    text += EscapeJsonString(pipeline.renderingSpace);
    text += L"\",\n  \"scene_display_gamma\": ";
    text += FormatJsonFloat(pipeline.displayGamma);
    text += L",\n  \"scene_unit_scale\": ";
    text += FormatJsonFloat(GetSceneUnitScaleMeters());
    text += L",\n";
    const RendererDisplacementInfo displacement = QueryRendererDisplacement();
    if (displacement.found) {
        text += L"  \"disp_render_amount\": " + FormatJsonFloat(displacement.amount) + L",\n";
        text += L"  \"disp_render_relative\": " + FormatJsonBool(displacement.relative) + L",\n";
    }
    text += L"  \"layers\": " + CollectLayersJson() + L",\n";
    text += L"  \"object_count\": " + std::to_wstring(package.objectCount) + L",\n  \"objects\": [\n";
    Append(package.head, text);
}

// A file written only in part is removed so that it cannot pass for a package;
// what could not be opened (a folder at that path, a read-only file) was never
// ours and stays.
bool WritePackage(const std::wstring& path, const PackageText& package)
{
    const std::filesystem::path target(path);
    std::error_code ignored;
    try {
        std::ofstream file(target, std::ios::binary | std::ios::trunc);
        if (!file.is_open())
            return false;
        if (package.head.WriteTo(file))
            package.body.WriteTo(file);
        file.close();
        if (file.good())
            return true;
    } catch (...) {
        // The stream ran out of memory once the file was made: it is ours.
        std::filesystem::remove(target, ignored);
        throw;
    }
    std::filesystem::remove(target, ignored);
    return false;
}

// Everything from the last "." of the package path on becomes ".log".
std::wstring LogPath(const std::wstring& packagePath)
{
    const size_t dot = packagePath.rfind(L'.');
    return (dot == std::wstring::npos ? packagePath : packagePath.substr(0, dot)) + L".log";
}

// A log that cannot be written changes nothing in the result, not even when
// memory runs out; it is then absent rather than cut short.
void WriteLog(const std::wstring& packagePath, const ExportLog& log)
{
    std::filesystem::path target;
    try {
        std::string bytes;
        for (const std::wstring& line : log) {
            bytes += ToUtf8(line);
            bytes += '\n';
        }
        target = LogPath(packagePath);
        std::ofstream file(target, std::ios::binary | std::ios::trunc);
        if (!file.is_open())
            return;
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (file.good())
            return;
    } catch (...) {
    }
    std::error_code ignored;
    if (!target.empty())
        std::filesystem::remove(target, ignored);
}

// The reason on one log line: control characters would split it.
std::wstring FailureLine(const char* what)
{
    std::wstring line = L"ERROR: package not written: ";
    for (const char* c = what; *c; ++c)
        line += static_cast<unsigned char>(*c) < 0x20 ? L' ' : static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return line;
}

// A writer below failed: no package, and the log beside it says why.
void ReportFailure(const std::wstring& packagePath, const char* what, ExportLog& log)
{
    try {
        log.push_back(FailureLine(what));
        WriteLog(packagePath, log);
    } catch (...) {
        // Out of memory while reporting: the result still says it failed.
    }
}

}  // namespace

ScenePackageResult WriteScenePackageJson(const std::wstring& packagePath)
{
    return WriteScenePackageJson(packagePath, ExportLog());
}

ScenePackageResult WriteScenePackageJson(const std::wstring& packagePath, const ExportLog& renamingLines)
{
    ExportLog log;
    ScenePackageResult result;
    try {
        // Inside the guard: saving a long locale name takes memory.
        const CLocaleScope locale;
        PackageText package;
        BuildPackageText(package, log, renamingLines);
        if (WritePackage(packagePath, package)) {
            result.ok = true;
            result.objectCount = package.objectCount;
            WriteLog(packagePath, log);
        }
    } catch (const std::exception& e) {
        ReportFailure(packagePath, e.what(), log);
    } catch (...) {
        ReportFailure(packagePath, "unknown exception", log);
    }
    result.logLineCount = static_cast<int32_t>(log.size());
    return result;
}

}  // namespace zv
