/*
 * Simulates two MAXScript snippets: one bakes spline shapes into mesh copies, the other restores
 * them. RunSplineScript recognises each snippet by identifiers it must contain. Bake walks the
 * scene parents-first, makes a triangle-mesh twin of each renderable shape node with faces, and
 * renames the source with a suffix. It records copies, sources and original names as script
 * globals. Restore deletes the twins still in the scene and puts the names back. Per-object
 * settings are kept in maps keyed by pointer and filled by the setters below.
 */
#include "world.h"

#include "hostsim/layers.h"
#include "hostsim/lifetime.h"
#include "hostsim/objects.h"
#include "hostsim/scene.h"
#include "hostsim/splines.h"
#include "hostsim/trimesh.h"

#include <algorithm>
#include <initializer_list>
#include <map>

using hostsim::ScriptAnswer;
using hostsim::StateOf;

namespace {

// Marks a baked source; Bake skips any node whose name ends with it, ignoring case.
const wchar_t kSuffix[] = L"_qxSplineSrc";

struct Splines {
    std::map<const Object*, int> meshFaces;
    std::map<const Object*, bool> enabledInRenderer;
    std::map<const INode*, bool> renderable;
    std::map<const INode*, DWORD> wireColors;
    // At -1 this is off; otherwise the bake fails once that many copies exist.
    int cutShortAfter = -1;
    // The script globals QXSplineCopies, QXSplineSources and QXSplineNames;
    // undefined until a bake or restore ran.
    bool defined = false;
    // These run in parallel: index i of copies, sources and names belongs to one baked shape.
    std::vector<INode*> copies, sources;
    std::vector<std::wstring> names;
};

Splines& TheSplines()
{
    static Splines splines;
    return splines;
}

// A missing key gives the fallback without inserting it, unlike the map's operator[].
template <class K, class V> V ValueOr(const std::map<K, V>& values, K key, V fallback)
{
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

// Searches depth-first and returns the node whose children list holds node. It gives null when
// under is null, when node is not found, or when node is the start itself.
INode* FindParent(INode* under, INode* node)
{
    if (!under)
        return nullptr;
    for (INode* child : StateOf(under).children) {
        if (child == node)
            return under;
        if (INode* parent = FindParent(child, node))
            return parent;
    }
    return nullptr;
}

// The scene's objects in the order MAXScript's `objects` gives them here:
// parents before children.
void ListNodes(INode* parent, std::vector<INode*>& nodes)
{
    for (INode* child : StateOf(parent).children) {
        if (!child)
            continue;
        nodes.push_back(child);
        ListNodes(child, nodes);
    }
}

// True only when every part occurs in the snippet.
bool HasAll(const std::wstring& snippet, std::initializer_list<const wchar_t*> parts)
{
    return std::all_of(parts.begin(), parts.end(),
                       [&](const wchar_t* part) { return hostsim::Contains(snippet, part); });
}

// Marks the globals defined, so a later Restore acts even when the lists are empty.
void ClearGlobals(Splines& s)
{
    s.defined = true;
    s.copies.clear();
    s.sources.clear();
    s.names.clear();
}

// A copy of the source's renderable mesh: one separate triangle per face.
INode* MakeTwin(INode* source, int faces)
{
    std::vector<hostsim::FaceSpec> tris;
    // Three fresh vertices per face, so two faces use vertices 0 to 2 and 3 to 5, six in all.
    for (int f = 0; f < faces; ++f)
        tris.push_back({3 * f, 3 * f + 1, 3 * f + 2, 0});
    INode* root = hostsim::Core().root;
    INode* parent = FindParent(root, source);
    // The twin takes the source's name as it is before the rename, and its parent, or the root
    // when the source is not found.
    INode* copy = hostsim::MakeNode(StateOf(source).name.c_str(), parent ? parent : root);
    hostsim::SetObjectRef(copy, hostsim::MakeTriObject(3 * faces, tris));
    hostsim::SetMtl(copy, StateOf(source).mtl);
    // MAXScript's copy keeps the source's layer.
    const auto& refs = StateOf(source).refs;
    if (refs.size() > NODE_LAYER_REF)
        hostsim::SetNodeLayer(copy, refs[NODE_LAYER_REF]);
    return copy;
}

ScriptAnswer Bake()
{
    Splines& s = TheSplines();
    ClearGlobals(s);
    std::vector<INode*> nodes;
    if (INode* root = hostsim::Core().root)
        ListNodes(root, nodes);
    for (INode* source : nodes) {
        Object* shape = StateOf(source).objectRef;
        const std::wstring name = StateOf(source).name;
        // Skips nodes with no object, objects that are not shapes, and sources an earlier bake
        // already renamed.
        if (!shape || shape->SuperClassID() != SHAPE_CLASS_ID || hostsim::EndsWithNoCase(name, kSuffix))
            continue;
        const bool enabled = ValueOr(s.enabledInRenderer, static_cast<const Object*>(shape), true);
        const bool renderable = ValueOr(s.renderable, static_cast<const INode*>(source), true);
        // Enabled and renderable default to true but faces default to 0, so a shape not made
        // through MakeSplineShape is skipped.
        const int faces = ValueOr(s.meshFaces, static_cast<const Object*>(shape), 0);
        if (!enabled || !renderable || faces <= 0)
            continue;  // a copy without faces is deleted again at once
        INode* copy = MakeTwin(source, faces);
        s.sources.push_back(source);
        s.names.push_back(name);
        // The copy takes the source's wire colour, or 0 when none was set.
        s.wireColors[copy] = ValueOr(s.wireColors, static_cast<const INode*>(source), DWORD(0));
        // The rename comes after the copy has taken the plain name.
        hostsim::SetName(source, (name + kSuffix).c_str());
        s.copies.push_back(copy);
        // With cutShortAfter at 2, the second copy ends the bake with Failure. Both twins, the
        // renamed sources and the globals stay in place for Restore, and the setting turns itself
        // off.
        if (static_cast<int>(s.copies.size()) == s.cutShortAfter) {
            s.cutShortAfter = -1;
            return ScriptAnswer::Of(ScriptAnswer::Failure);
        }
    }
    // For example, three baked shapes return BAKED:3.
    return ScriptAnswer::Str(L"BAKED:" + std::to_wstring(s.copies.size()));
}

ScriptAnswer Restore()
{
    Splines& s = TheSplines();
    size_t n = 0;
    // Without an earlier bake or restore the globals are undefined, so nothing changes and the
    // count is 0.
    if (s.defined) {
        for (INode* copy : s.copies) {
            // Copies no longer in the tree are skipped but still count in n.
            if (INode* parent = FindParent(hostsim::Core().root, copy)) {
                auto& children = StateOf(parent).children;
                // FindParent found the copy in this list, so the find cannot miss.
                children.erase(std::find(children.begin(), children.end(), copy));
                s.wireColors.erase(copy);
                hostsim::Delete(copy);
            }
        }
        // Bounded by both lists, so a length mismatch cannot read past either one.
        for (size_t i = 0; i < s.sources.size() && i < s.names.size(); ++i)
            hostsim::SetName(s.sources[i], s.names[i].c_str());
        n = s.copies.size();
    }
    // The globals are left defined but empty, so a second restore reports 0.
    ClearGlobals(s);
    return ScriptAnswer::Str(L"RESTORED:" + std::to_wstring(n));
}

}  // namespace

namespace hostsim {

bool RunSplineScript(const std::wstring& snippet, ScriptAnswer& answer)
{
    // Returning false lets Answer treat the snippet as no spline script.
    if (!Contains(snippet, L"QXSplineCopies"))
        return false;
    // The engine runs only what uses every piece the twins depend on.
    if (HasAll(snippet, {L"\"BAKED:\"", L"QXSplineSources", L"QXSplineNames", L"_qxSplineSrc", L"render_renderable",
                         L".renderable", L"copy ", L"convertToMesh", L"getNumFaces", L".parent", L".wirecolor"}))
        answer = Bake();
    else if (HasAll(snippet, {L"\"RESTORED:\"", L"QXSplineSources", L"QXSplineNames", L"delete "}))
        answer = Restore();
    else
        answer = ScriptAnswer::Of(ScriptAnswer::Failure);
    // True claims the snippet even on Failure, so Answer tries no other handler.
    return true;
}

Object* MakeSplineShape(const wchar_t* className, int meshFaces, bool enabledInRenderer)
{
    Object* shape = MakeObject(className, SHAPE_CLASS_ID);
    // Bake needs a positive face count here to make a copy.
    TheSplines().meshFaces[shape] = meshFaces;
    TheSplines().enabledInRenderer[shape] = enabledInRenderer;
    return shape;
}

void SetRenderable(INode* node, bool renderable)
{
    Require(node, "SetRenderable");
    TheSplines().renderable[node] = renderable;
}

void SetWireColor(INode* node, DWORD color)
{
    Require(node, "SetWireColor");
    TheSplines().wireColors[node] = color;
}

DWORD WireColor(INode* node)
{
    Require(node, "WireColor");
    return ValueOr(TheSplines().wireColors, static_cast<const INode*>(node), DWORD(0));
}

INode* ParentOf(INode* node)
{
    Require(node, "ParentOf");
    // Gives null for the root itself and for nodes outside the scene tree.
    return FindParent(Core().root, node);
}
void CutSplineBakeShortAfter(int copies) { TheSplines().cutShortAfter = copies; }
void ResetSplines() { TheSplines() = Splines(); }

}  // namespace hostsim
