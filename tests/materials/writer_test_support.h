// A stand-in object built from a list of parameters, each with the member that
// its writer should make of it, and the text of a member list for comparison.
#pragma once

#include <hostsim/hostsim.h>
#include "json/json_text.h"
#include <max.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace zv;

namespace writertest {

struct ParamCase {
    const wchar_t* name;
    ParamType2 type;
    hostsim::Entry value;
    const char* member;  // the expected member text; null when the writer writes nothing for it
};

inline ParamCase Fl(const wchar_t* name, float v, const char* member)
{
    return {name, TYPE_FLOAT, hostsim::F(v), member};
}
inline ParamCase Pct(const wchar_t* name, float v, const char* member)
{
    return {name, TYPE_PCNT_FRAC, hostsim::F(v), member};
}
inline ParamCase Int(const wchar_t* name, int v, const char* member) { return {name, TYPE_INT, hostsim::I(v), member}; }
inline ParamCase Bool(const wchar_t* name, bool v, const char* member)
{
    return {name, TYPE_BOOL, hostsim::I(v ? 1 : 0), member};
}
inline ParamCase Rgb(const wchar_t* name, float r, float g, float b, const char* member)
{
    return {name, TYPE_RGBA, hostsim::C(r, g, b), member};
}
inline ParamCase Str(const wchar_t* name, const wchar_t* text, const char* member)
{
    return {name, TYPE_STRING, hostsim::S(text), member};
}
inline ParamCase Pt(const wchar_t* name, float x, float y, float z, const char* member)
{
    return {name, TYPE_POINT3, hostsim::P(x, y, z), member};
}

// One block holding the parameters in reverse order, so that member order can
// only come from the writer.
template <class T> T* MakeObject(const wchar_t* className, const std::vector<ParamCase>& params)
{
    T* object = hostsim::MakeClass<T>(className);
    hostsim::Block block(object);
    for (auto it = params.rbegin(); it != params.rend(); ++it)
        block.Add(it->name, it->type, it->value);
    return object;
}

// One member a line, in UTF-8, so that a failure shows the differing lines.
inline std::string Text(const JsonMemberList& members)
{
    std::string text;
    for (std::wstring_view member : members)
        text += ToUtf8(member) + "\n";
    return text;
}

inline std::string Expected(const std::vector<ParamCase>& params)
{
    std::string text;
    for (const ParamCase& param : params)
        if (param.member)
            text += std::string(param.member) + "\n";
    return text;
}

inline std::string Lines(std::initializer_list<const char*> members)
{
    std::string text;
    for (const char* member : members)
        text += std::string(member) + "\n";
    return text;
}

using Writer = std::function<JsonMemberList(Animatable*)>;

// A writer and the parameters of an object that carries all of them.
struct FullCase {
    const char* what;
    Writer writer;
    std::vector<ParamCase> params;
};

// Every table read the plug-in made stayed within the table's entries.
inline bool NoReadOutsideATable()
{
    for (const hostsim::ReadRecord& read : hostsim::Reads())
        if (read.outsideTable)
            return false;
    return true;
}

// The scene time a writer should read at: the host's, or 0 without a core interface.
struct TimeCase {
    const char* what;
    bool coreAvailable;
    TimeValue expected;
};
inline std::vector<TimeCase> SceneTimeCases(TimeValue sceneTime)
{
    return {{"scene time", true, sceneTime}, {"no core interface", false, 0}};
}
inline void SetSceneTime(const TimeCase& c, TimeValue sceneTime)
{
    hostsim::Core().time = sceneTime;
    hostsim::Core().available = c.coreAvailable;
}

class WriterTest : public ::testing::Test {
protected:
    void SetUp() override { hostsim::Reset(); }
};

}  // namespace writertest
