/*
 * Answers FBX export requests. ExportToFile accepts only a path ending in .fbx with no exporter
 * ID; depending on the mode, it fails, claims success without writing, or writes a text listing
 * the Animation option and every node under the root with its material name. RunFbxScript
 * interprets the few script statements that read and set exporter options. Script globals and
 * options live in one process-wide Exporter, which ResetFbxExporter replaces. ReadExportedNodes
 * parses the written text back into name and material pairs.
 */
#include "world.h"

#include "hostsim/fbx_exporter.h"

#include <cstdio>
#include <map>
#include <regex>

namespace {

// With installed false, export returns 0 and script reads give undefined. The options start with
// Animation set to true. Calls logs every ExportToFile call, including rejected ones.
struct Exporter {
    bool installed = true;
    hostsim::FbxExportMode mode = hostsim::FbxExportMode::WriteFile;
    std::map<std::wstring, std::wstring> options{{L"Animation", L"true"}};
    std::map<std::wstring, std::wstring> globals;  // script globals the FBX snippets set
    std::vector<hostsim::ExportCall> calls;
};

Exporter& TheExporter()
{
    static Exporter exporter;
    return exporter;
}

// A missing option gives an empty text, which RunStatement treats as undefined.
std::wstring Option(const std::wstring& name)
{
    const auto& options = TheExporter().options;
    auto it = options.find(name);
    return it == options.end() ? std::wstring() : it->second;
}

// The first call measures the UTF-8 byte count and the second converts into a buffer of that size.
// Empty input returns before either call.
std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

std::wstring Wide(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n);
    return out;
}

// Depth-first, with each parent listed before its children. Null children are skipped, and a null
// name or a missing material becomes an empty field, so every line has exactly two tabs.
void ListNodes(INode* parent, std::string& out)
{
    for (int i = 0; parent && i < parent->NumberOfChildren(); ++i) {
        INode* node = parent->GetChildNode(i);
        if (!node)
            continue;
        Mtl* mtl = node->GetMtl();
        const MCHAR* name = node->GetName();
        out += "node\t" + Utf8(name ? name : L"") + "\t" + (mtl ? Utf8(mtl->GetName().data()) : std::string()) + "\n";
        ListNodes(node, out);
    }
}

// The whole text is built before the file opens. The result is false if the open, the write or the
// close fails, and the file is closed even after a short write.
bool WriteFbx(const std::wstring& path)
{
    std::string text = "host stand-in FBX export\nanimation\t" + Utf8(Option(L"Animation")) + "\n";
    ListNodes(hostsim::Core().root, text);
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

// FBXExporterSetParam "name" value, where value is true, false or a global.
// Without the exporter, or with an undefined global, the call raises and the
// surrounding try swallows it.
void SetParam(const std::wstring& name, const std::wstring& value)
{
    Exporter& e = TheExporter();
    std::wstring v = value;
    // Only the literals true and false pass through as they are. Any other word is looked up as a
    // global, and an unknown global becomes undefined, so nothing is set. For example, value
    // "anim" with globals {anim: "false"} sets the option to false.
    if (v != L"true" && v != L"false") {
        auto global = e.globals.find(value);
        v = global == e.globals.end() ? L"undefined" : global->second;
    }
    if (e.installed && v != L"undefined")
        e.options[name] = v;
}

// One statement of the FBX option snippets; false when it is none of the
// forms the exporter's script functions are used in.
bool RunStatement(const std::wstring& statement)
{
    // Matches text such as global g = try (FBXExporterGetParam "Animation") catch (undefined). The
    // global receives the option's value, or undefined when the exporter is not installed or the
    // option is empty.
    static const std::wregex getForm(
        LR"re(\s*global\s+(\w+)\s*=\s*try\s*\(\s*FBXExporterGetParam\s+"(\w+)"\s*\)\s*catch\s*\(\s*undefined\s*\)\s*)re");
    static const std::wregex setForm(
        LR"re(\s*try\s*\(\s*FBXExporterSetParam\s+"(\w+)"\s+(\w+)\s*\)\s*catch\s*\(\s*\)\s*)re");
    static const std::wregex ifSetForm(
        LR"re(\s*if\s+(\w+)\s*!=\s*undefined\s+do\s+try\s*\(\s*FBXExporterSetParam\s+"(\w+)"\s+(\w+)\s*\)\s*catch\s*\(\s*\)\s*)re");
    Exporter& e = TheExporter();
    std::wsmatch m;
    if (std::regex_match(statement, m, getForm)) {
        const std::wstring value = Option(m[2]);
        e.globals[m[1]] = e.installed && !value.empty() ? value : L"undefined";
        return true;
    }
    if (std::regex_match(statement, m, setForm)) {
        SetParam(m[1], m[2]);
        return true;
    }
    // Sets only when the global exists and is not undefined, yet the statement still counts as
    // understood when it is skipped.
    if (std::regex_match(statement, m, ifSetForm)) {
        auto global = e.globals.find(m[1]);
        if (global != e.globals.end() && global->second != L"undefined")
            SetParam(m[2], m[3]);
        return true;
    }
    return false;
}

}  // namespace

int Interface::ExportToFile(const MCHAR* name, BOOL suppressPrompts, DWORD options, Class_ID* exporterID)
{
    hostsim::MaybeThrow("ExportToFile");
    Exporter& e = TheExporter();
    const std::wstring path = name ? name : L"";
    // The Animation option is logged as it stood at call time, before any rejection.
    e.calls.push_back({path, suppressPrompts, options, exporterID != nullptr, Option(L"Animation")});
    // The stand-in knows one exporter, found by the extension only.
    if (exporterID || !e.installed || !hostsim::EndsWithNoCase(path, L".fbx"))
        return 0;
    // The mode decides the outcome only for paths that passed the checks above.
    switch (e.mode) {
    case hostsim::FbxExportMode::Fail: return 0;
    case hostsim::FbxExportMode::ClaimWithoutFile: return 1;
    default: return WriteFbx(path) ? 1 : 0;
    }
}

namespace hostsim {

bool RunFbxScript(const std::wstring& snippet, ScriptAnswer& answer)
{
    // False means the snippet is not an exporter snippet and is left to other handlers.
    if (!Contains(snippet, L"FBXExporter"))
        return false;
    answer = ScriptAnswer::Of(ScriptAnswer::NoValue);
    size_t start = 0;
    // Statements run in order and share globals, so a get must come before the conditional set
    // that uses its global. The first statement no form matches stops the run with a Failure
    // answer, and the effects of earlier statements stay in place.
    while (start <= snippet.size()) {
        size_t end = snippet.find(L';', start);
        if (end == std::wstring::npos)
            end = snippet.size();
        if (!RunStatement(snippet.substr(start, end - start))) {
            answer = ScriptAnswer::Of(ScriptAnswer::Failure);  // a syntax the engine does not know
            return true;
        }
        start = end + 1;
    }
    return true;
}

// Restores installed true, the WriteFile mode and Animation true, and clears globals and logged
// calls.
void ResetFbxExporter() { TheExporter() = Exporter(); }
void SetFbxExporterInstalled(bool installed) { TheExporter().installed = installed; }
void SetFbxExportMode(FbxExportMode mode) { TheExporter().mode = mode; }
void SetFbxOption(const std::wstring& name, const std::wstring& value) { TheExporter().options[name] = value; }
std::wstring FbxOption(const std::wstring& name) { return Option(name); }
const std::vector<ExportCall>& ExportCalls() { return TheExporter().calls; }

// A file that cannot be opened gives an empty list. Only lines that start with node and a tab and
// hold a second tab count, so the header lines are skipped; for example, "node\tBox01\tRed" gives
// {Box01, Red}.
std::vector<ExportedNode> ReadExportedNodes(const std::wstring& path)
{
    std::vector<ExportedNode> nodes;
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file)
        return nodes;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    std::fclose(file);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        // The search starts at 5 so the tab right after node is not taken as the name separator.
        const size_t tab = line.find('\t', 5);
        if (line.compare(0, 5, "node\t") == 0 && tab != std::string::npos)
            nodes.push_back({Wide(line.substr(5, tab - 5)), Wide(line.substr(tab + 1))});
        start = end + 1;
    }
    return nodes;
}

}  // namespace hostsim
