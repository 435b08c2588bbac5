// Builders of small material graphs and the comparison of node texts against
// texts written as the first tree after loading (ids from 1).
#pragma once

#include "materials/mtl_node_tree.h"

#include <hostsim/hostsim.h>
#include <hostsim/objects.h>
#include "json/json_text.h"
#include <max.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>

using namespace zv;

namespace nodetree {

template <class T> T* Named(const wchar_t* className, const wchar_t* name, Class_ID id = Class_ID())
{
    T* object = hostsim::MakeClass<T>(className, id);
    object->SetName(name);
    return object;
}

// Appends sub-map slot `slotName` holding `map` (may be null).
inline void AddSlot(MtlBase* owner, const wchar_t* slotName, Texmap* map)
{
    std::vector<Texmap*> maps;
    std::vector<std::wstring> names;
    for (int i = 0; i < owner->NumSubTexmaps(); ++i) {
        maps.push_back(owner->GetSubTexmap(i));
        names.push_back(owner->GetSubTexmapSlotName(i, false).data());
    }
    maps.push_back(map);
    names.push_back(slotName);
    hostsim::SetSubTexmaps(owner, maps);
    hostsim::SetSlotNames(owner, names);
}

inline void AddSubMtl(Mtl* owner, Mtl* sub)
{
    std::vector<Mtl*> subs;
    for (int i = 0; i < owner->NumSubMtls(); ++i)
        subs.push_back(owner->GetSubMtl(i));
    subs.push_back(sub);
    hostsim::SetSubMtls(owner, subs);
}

// Ids keep counting for the whole process, so a text written with ids from 1
// is shifted by the ids that earlier trees took.
inline std::string Renumber(const std::string& text, int32_t base)
{
    static const std::regex id(R"(("node_id": |\{ "ref": )(\d+))");
    std::string out;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), id), end; it != end; ++it) {
        out.append(last, (*it)[0].first);
        out += (*it)[1].str() + std::to_string(std::stoi((*it)[2].str()) + base);
        last = (*it)[0].second;
    }
    out.append(last, text.cend());
    return out;
}

class NodeTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostsim::Reset();
        ResetVisitedMtlNodes();
        base = LastMtlNodeId();
    }
    // `golden` as it reads when its tree is the first one written after loading.
    std::string Golden(const std::string& golden) const { return Renumber(golden, base); }
    int32_t base = 0;
};

}  // namespace nodetree
