// Test-facing control of the host stand-in: build scenes, script the host's
// answers, make it misbehave, and read back what the plug-in asked of it.
#pragma once

#include <max.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace hostsim {

// A null object given where an entry point of the test API needs one is a
// fault of the calling program: the entry point throws this before it changes
// anything, its text naming the entry point ("hostsim::SetSubTexmaps: null
// object"). Left uncaught, it stops the program. Where null is a value the
// host may answer (an entry of a list, a slot's map, a node's material), the
// declaration says so.
class NullObject : public std::logic_error {
public:
    explicit NullObject(const char* entryPoint)
        : std::logic_error(std::string("hostsim::") + entryPoint + ": null object")
    {
    }
};

HOSTAPI void SetClass(Animatable* anim, const wchar_t* className, Class_ID id = Class_ID());

// Forgets every object made through Make, every rule and every record.
HOSTAPI void Reset();

// The stand-in keeps objects made here until Reset.
HOSTAPI void Adopt(Animatable* anim);
template <class T, class... A> T* Make(A&&... args)
{
    T* object = new T(std::forward<A>(args)...);
    Adopt(object);
    return object;
}

// An object of class `className` (with an optional class id) of the given kind.
template <class T> T* MakeClass(const wchar_t* className, Class_ID id = Class_ID())
{
    T* object = Make<T>();
    SetClass(object, className, id);
    return object;
}

HOSTAPI void SetHandle(Animatable* anim, AnimHandle handle);

// --- Host misbehaviour ---------------------------------------------------
// The next `times` calls of the named host operation throw std::runtime_error,
// once `after` calls have passed. Names: "GetValue", "Count", "GetClassName",
// "GetTime", "SetTime", "SubAnim", "ExecuteMAXScriptScript", "ExportToFile",
// "MtlBase::SetName", "INode::SetName".
HOSTAPI void ThrowOn(const char* call, int times = 1, int after = 0);
HOSTAPI void MaybeThrow(const char* call);

// --- Parameter blocks ------------------------------------------------------
// One value of a parameter (one table entry).
struct Entry {
    float f = 0;
    int i = 0;
    AColor c;
    Point3 p;
    bool nullText = false;
    std::wstring text;
    ReferenceTarget* ref = nullptr;
    INode* node = nullptr;
    bool refuse = false;                   // the host declines the read
    std::map<TimeValue, float> floatKeys;  // optional animation of f
};
HOSTAPI Entry F(float v);
HOSTAPI Entry I(int v);
HOSTAPI Entry C(float r, float g, float b, float a = 1.0f);
HOSTAPI Entry P(float x, float y, float z);
HOSTAPI Entry S(const wchar_t* text);  // null gives a null text
HOSTAPI Entry R(ReferenceTarget* ref);
HOSTAPI Entry N(INode* node);
HOSTAPI Entry Refused();

// The entries of one definition of a block, looked up at each use: kept, it
// stays valid however many definitions are added after it (until Reset or
// the block's deletion).
class HOSTAPI DefinitionEntries {
public:
    DefinitionEntries(IParamBlock2* block, ParamID id) : block_(block), id_(id) {}
    Entry& operator[](size_t i) const;
    void push_back(const Entry& entry) const;
    size_t size() const;

private:
    IParamBlock2* block_;
    ParamID id_;
};

// Appends a new parameter block to `owner`; each Add appends one definition.
class HOSTAPI Block {
public:
    explicit Block(Animatable* owner);
    Block& Add(const wchar_t* name, ParamType2 type, std::vector<Entry> entries);
    Block& Add(const wchar_t* name, ParamType2 type, Entry entry) { return Add(name, type, std::vector<Entry>{entry}); }
    Block& Float(const wchar_t* name, float v, ParamType2 type = TYPE_FLOAT) { return Add(name, type, F(v)); }
    Block& Int(const wchar_t* name, int v, ParamType2 type = TYPE_INT) { return Add(name, type, I(v)); }
    Block& Bool(const wchar_t* name, bool v) { return Add(name, TYPE_BOOL, I(v ? 1 : 0)); }
    Block& Rgb(const wchar_t* name, Color c, ParamType2 type = TYPE_RGBA) { return Add(name, type, C(c.r, c.g, c.b)); }
    Block& Point(const wchar_t* name, Point3 p) { return Add(name, TYPE_POINT3, P(p.x, p.y, p.z)); }
    Block& Text(const wchar_t* name, const wchar_t* text, ParamType2 type = TYPE_STRING)
    {
        return Add(name, type, S(text));
    }
    Block& Ref(const wchar_t* name, ReferenceTarget* ref, ParamType2 type = TYPE_TEXMAP)
    {
        return Add(name, type, R(ref));
    }
    Block& Node(const wchar_t* name, INode* node) { return Add(name, TYPE_INODE, N(node)); }
    IParamBlock2* get() const { return block_; }
    // The entries of the newest definition, to change them later.
    DefinitionEntries last() const { return DefinitionEntries(block_, nextId_ - 1); }

private:
    IParamBlock2* block_;
    ParamID nextId_ = 0;
};
HOSTAPI void AddNullBlock(Animatable* owner);
// The block's GetDesc answers null.
HOSTAPI void SetNullDesc(IParamBlock2* block);

struct ReadRecord {
    ParamID id;
    TimeValue t;
    Interval ivalid;
    int tabIndex;
    bool outsideTable;  // a read past the table's end: the plug-in should never do this
};
HOSTAPI std::vector<ReadRecord>& Reads();
// One ParamBlockDesc2::GetParamDefByIndex call: what walking a block's
// definitions costs the host.
struct ParamDefRecord {
    const ParamBlockDesc2* desc;
    unsigned short index;
};
HOSTAPI std::vector<ParamDefRecord>& ParamDefReads();

// --- Core interface ----------------------------------------------------------
struct SetTimeCall {
    TimeValue t;
    BOOL redraw;
};
struct CoreState {
    bool available = true;
    TimeValue time = 0;
    Interval animRange{0, 100 * 160};
    // The host's default, 30 frames per second.
    int ticksPerFrame = TIME_TICKSPERSEC / 30;
    int frameRate = 30;
    INode* root = nullptr;
    HWND mainWindow = nullptr;
    MSTR curFilePath, curFileName;
    std::vector<std::pair<int, std::wstring>> dirs;
    std::vector<SetTimeCall> setTimeCalls;
    Texmap* environmentMap = nullptr;
    bool useEnvironmentMap = true;
    Point3 background{0, 0, 0};
    // Each GetBackGround call: its time and the interval it was given.
    std::vector<std::pair<TimeValue, Interval>> backgroundReads;
};
HOSTAPI CoreState& Core();

// --- Script engine ---------------------------------------------------------
struct ScriptAnswer {
    enum Kind { String, NullString, Integer, OtherType, Failure, NoValue } kind = Failure;
    std::wstring text;
    int value = 0;
    static ScriptAnswer Str(std::wstring t)
    {
        ScriptAnswer a;
        a.kind = String;
        a.text = std::move(t);
        return a;
    }
    static ScriptAnswer Int(int v)
    {
        ScriptAnswer a;
        a.kind = Integer;
        a.value = v;
        return a;
    }
    static ScriptAnswer Of(Kind k)
    {
        ScriptAnswer a;
        a.kind = k;
        return a;
    }
};
enum class Match { Exact, Contains };
// Rules are tried newest first; a callback answers true when it took the snippet.
using ScriptCallback = std::function<bool(const std::wstring& snippet, ScriptAnswer& answer)>;
HOSTAPI void OnScript(Match match, const std::wstring& pattern, const ScriptAnswer& answer);
HOSTAPI void OnScript(ScriptCallback callback);

struct ScriptCall {
    std::wstring text;
    MAXScript::ScriptSource source;
    BOOL quietErrors;
    bool hasResult;
    BOOL logQuietErrors;
};
HOSTAPI const std::vector<ScriptCall>& ScriptCalls();
// Result strings handed out and not yet freed.
HOSTAPI int LiveScriptStrings();

}  // namespace hostsim

#include "hostsim/objects.h"
