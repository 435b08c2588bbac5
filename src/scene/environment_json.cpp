#include "scene/environment_json.h"

#include "hostparams/param_access.h"
#include "json/json_number.h"
#include "json/json_text.h"
#include "materials/mtl_node_tree.h"
#include "materials/visited_mtl_nodes.h"
#include "scene/renderer_background.h"

#include <vector>

namespace zv {

namespace {

// Each tree opens its own reference scope: nothing in it points into trees
// written elsewhere in the package.
std::wstring MapTree(Texmap* map)
{
    ResetVisitedMtlNodes();
    return BuildMtlNodeJson(map, 2);
}

// The renderer prints the colour as three numbers joined by ",".
bool IsThreeNumbers(const std::wstring& text)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (size_t comma; (comma = text.find(L',', start)) != std::wstring::npos; start = comma + 1)
        parts.push_back(text.substr(start, comma - start));
    parts.push_back(text.substr(start));
    if (parts.size() != 3)
        return false;
    for (const std::wstring& part : parts)
        if (!IsJsonNumber(part))
            return false;
    return true;
}

// The renderer's answer is written unquoted, so only numbers go in as they
// came; anything else becomes null, which keeps the package valid JSON.
void WriteCoronaBackground(std::wstring& out, const RendererBackground& bg, ExportLog& log)
{
    out += L",\n    \"corona_bg_source\": ";
    if (IsJsonNumber(bg.source)) {
        out += bg.source;
    } else {
        out += L"null";
        log.push_back(L"Corona background source written as null: the renderer's answer is not a number");
    }
    if (!bg.color.empty()) {
        out += L",\n    \"corona_bg_color\": ";
        if (IsThreeNumbers(bg.color)) {
            out += L"[";
            out += bg.color;
            out += L"]";
        } else {
            out += L"null";
            log.push_back(L"Corona background colour written as null: the renderer's answer is not three numbers");
        }
    }
    out += L",\n    \"corona_bg_map\": ";
    Texmap* map = FindBackgroundTexmap(bg.handle);
    if (map) {
        out += MapTree(map);
        log.push_back(L"Corona scene environment map exported: " + std::wstring(map->GetName().data()));
    } else {
        out += L"null";
    }
}

}  // namespace

std::wstring CollectEnvironmentJson(ExportLog& log)
{
    const TimeValue t = CurrentSceneTime();
    // Without the core interface there is nothing to ask: black, no map.
    Interface* ip = GetCOREInterface();
    Interval valid = FOREVER;
    const Point3 background = ip ? ip->GetBackGround(t, valid) : Point3(0, 0, 0);
    const bool useMap = ip && ip->GetUseEnvironmentMap() != 0;
    Texmap* map = ip ? ip->GetEnvironmentMap() : nullptr;

    std::wstring out = L",\n  \"environment\": {\n    \"background_color\": ";
    out += FormatJsonColor(background.x, background.y, background.z);
    out += L",\n    \"use_map\": ";
    out += FormatJsonBool(useMap);
    out += L",\n    \"map\": ";
    if (map) {
        out += MapTree(map);
        log.push_back(L"Environment map exported: " + std::wstring(map->GetName().data()) +
                      (useMap ? L" (Use Map on)" : L" (Use Map OFF - colour renders)"));
    } else {
        out += L"null";
        log.push_back(L"Environment: colour only (no map)");
    }
    RendererBackground bg;
    if (ReadRendererBackground(bg))
        WriteCoronaBackground(out, bg, log);
    out += L"\n  }";
    return out;
}

}  // namespace zv
