/*
 * Reads parameter-block values of host objects by parameter name at the current scene time, and
 * lists parameters by type or by the texture maps they hold. Name lookups go through
 * VisitParamDefsNamed, which uses an open name index for the object when there is one and
 * otherwise walks every block. A visitor returning true stops the search; false moves on to the
 * next definition. ReadAs turns one host read of a scalar, colour, point or string type into a
 * ParamValue, for single values and table entries alike. TexmapParamIndex records each texture-map
 * parameter and its maps in one walk, sorted by map pointer for binary search.
 */
#include "hostparams/param_access.h"

#include "hostparams/internal/param_defs.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace zv {

namespace {

bool IsSupportedTabType(ParamType2 type)
{
    switch (type) {
    case TYPE_FLOAT_TAB:
    case TYPE_PCNT_FRAC_TAB:
    case TYPE_INT_TAB:
    case TYPE_RGBA_TAB:
    case TYPE_FRGBA_TAB:
    case TYPE_POINT3_TAB:
    case TYPE_BOOL_TAB:
    // Only these table types are read through ReadAs; any other table gives no count and no value.
    case TYPE_STRING_TAB: return true;
    default: return false;
    }
}

bool IsRefType(ParamType2 type) { return type == TYPE_MTL || type == TYPE_TEXMAP || type == TYPE_REFTARG; }

// One read by type, shared by single values (type codes) and table entries
// (table codes less the table flag). Refused reads leave the zero preset.
ParamValue ReadAs(IParamBlock2* block, ParamID id, ParamType2 baseType, bool percent, TimeValue t, int entry)
{
    ParamValue value;
    Interval valid = AllTime();
    switch (baseType) {
    case TYPE_FLOAT:
    case TYPE_ANGLE:
    case TYPE_PCNT_FRAC:
    case TYPE_WORLD: {
        float f = 0.0f;
        block->GetValue(id, t, f, valid, entry);
        value.kind = ParamValueKind::Float;
        value.floatValue = f;
        value.isPercent = percent;
        break;
    }
    case TYPE_INT:
    case TYPE_INDEX:
    case TYPE_BOOL: {
        int i = 0;
        block->GetValue(id, t, i, valid, entry);
        // Booleans are read as ints, and any nonzero value counts as true.
        if (baseType == TYPE_BOOL) {
            value.kind = ParamValueKind::Bool;
            value.boolValue = i != 0;
        } else {
            value.kind = ParamValueKind::Int;
            value.intValue = i;
        }
        break;
    }
    case TYPE_RGBA:
    case TYPE_FRGBA: {
        Color c(0.0f, 0.0f, 0.0f);
        block->GetValue(id, t, c, valid, entry);
        value.kind = ParamValueKind::Color;
        value.color = {c.r, c.g, c.b};
        break;
    }
    case TYPE_POINT3: {
        Point3 p(0.0f, 0.0f, 0.0f);
        block->GetValue(id, t, p, valid, entry);
        value.kind = ParamValueKind::Point3;
        value.point = {p.x, p.y, p.z};
        break;
    }
    case TYPE_STRING:
    case TYPE_FILENAME: {
        const MCHAR* text = nullptr;
        block->GetValue(id, t, text, valid, entry);
        value.kind = ParamValueKind::String;
        // A null string from the host becomes an empty string.
        value.stringValue = text ? text : L"";
        break;
    }
    // Other types leave value as it was constructed.
    default: break;
    }
    return value;
}

// A single value: entry 0, percent for the percent-fraction type.
ParamValue ReadSingle(IParamBlock2* block, ParamID id, ParamType2 type, TimeValue t)
{
    // A table type code matches no case in ReadAs, so table parameters read nothing here.
    return ReadAs(block, id, type, type == TYPE_PCNT_FRAC, t, 0);
}

ReferenceTarget* ReadRef(IParamBlock2* block, ParamID id, TimeValue t, int entry, BOOL* ok = nullptr)
{
    ReferenceTarget* ref = nullptr;
    Interval valid = AllTime();
    // `ok` reports whether the host accepted the read; a refused read leaves the result null.
    const BOOL read = block->GetValue(id, t, ref, valid, entry);
    if (ok)
        *ok = read;
    return ref;
}

void CollectNamesOfType(Animatable* anim, ParamType2 type, std::vector<std::wstring>& names)
{
    VisitParamDefs(anim, [&](const NamedParamDef& def) {
        if (def.type == type)
            names.push_back(def.name);
        // Returning false keeps the walk going, so every definition of the type is collected,
        // including repeats of one name.
        return false;
    });
}

}  // namespace

// The widest interval. The reads pass it as a validity out-parameter, and its value is not used
// afterwards.
Interval AllTime() { return Interval(TIME_NegInfinity, TIME_PosInfinity); }

TimeValue CurrentSceneTime()
{
    Interface* ip = GetCOREInterface();
    // Without an interface, time 0 is used.
    return ip ? ip->GetTime() : 0;
}

ParamValue ReadParamValue(IParamBlock2* block, const ParamDef& def, TimeValue t)
{
    return ReadSingle(block, def.ID, def.type, t);
}

ParamValue GetParamValueByName(Animatable* anim, const wchar_t* name)
{
    ParamValue result;
    if (!anim || !name)
        return result;
    const TimeValue t = CurrentSceneTime();
    VisitParamDefsNamed(anim, name, [&](const NamedParamDef& def) {
        result = ReadSingle(def.block, def.id, def.type, t);
        // The search stops at the first definition whose read gives a kind other than None.
        return result.kind != ParamValueKind::None;
    });
    return result;
}

ParamValue GetTabParamValueByName(Animatable* anim, const wchar_t* name, int32_t entry)
{
    ParamValue result;
    if (!anim || !name)
        return result;
    const TimeValue t = CurrentSceneTime();
    VisitParamDefsNamed(anim, name, [&](const NamedParamDef& def) {
        // Never ask the host for an entry past the table's end.
        if (IsSupportedTabType(def.type) && entry >= 0 && entry < def.block->Count(def.id))
            result = ReadAs(def.block, def.id, def.type & ~TYPE_TAB, def.type == TYPE_PCNT_FRAC_TAB, t, entry);
        // The first definition of the name ends the search whatever its type, so a non-table or
        // out-of-range first match leaves the result unread.
        return true;
    });
    return result;
}

int32_t GetTabParamCount(Animatable* anim, const wchar_t* name)
{
    int32_t count = -1;
    if (!anim || !name)
        return count;
    VisitParamDefsNamed(anim, name, [&](const NamedParamDef& def) {
        // A result of -1 means the first definition of the name is no supported table; an empty
        // table gives 0.
        if (IsSupportedTabType(def.type))
            count = def.block->Count(def.id);
        return true;
    });
    return count;
}

ReferenceTarget* GetRefParamByName(Animatable* anim, const wchar_t* name)
{
    ReferenceTarget* result = nullptr;
    if (!anim || !name)
        return result;
    const TimeValue t = CurrentSceneTime();
    VisitParamDefsNamed(anim, name, [&](const NamedParamDef& def) {
        // Non-reference definitions of the name are passed over. The first reference one ends the
        // search, even when its entry 0 is empty.
        if (!IsRefType(def.type))
            return false;
        result = ReadRef(def.block, def.id, t, 0);
        return true;
    });
    return result;
}

bool GetBoolParamByName(Animatable* anim, const std::wstring& name, bool& value)
{
    return DecodeSwitch(GetParamValueByName(anim, name.c_str()), value);
}

void CollectBoolParamNames(Animatable* anim, std::vector<std::wstring>& names)
{
    CollectNamesOfType(anim, TYPE_BOOL, names);
}

void CollectBoolTabParamNames(Animatable* anim, std::vector<std::wstring>& names)
{
    CollectNamesOfType(anim, TYPE_BOOL_TAB, names);
}

std::vector<std::wstring> FindTexmapParamNames(Animatable* anim, Texmap* map)
{
    std::vector<std::wstring> names;
    if (!anim || !map)
        return names;
    const TimeValue t = CurrentSceneTime();
    VisitParamDefs(anim, [&](const NamedParamDef& def) {
        // Only entry 0 of a plain texture-map parameter is compared; tables are left to
        // FindTexmapTabParam. Every matching name is kept, so one map in two slots gives two
        // names.
        if (def.type == TYPE_TEXMAP && ReadRef(def.block, def.id, t, 0) == map)
            names.push_back(def.name);
        return false;
    });
    return names;
}

std::wstring FindTexmapTabParam(Animatable* anim, Texmap* map, int* entry)
{
    if (entry)
        *entry = -1;
    std::wstring name;
    if (!anim || !map)
        return name;
    const TimeValue t = CurrentSceneTime();
    VisitParamDefs(anim, [&](const NamedParamDef& def) {
        if (def.type != TYPE_TEXMAP_TAB)
            return false;
        const int count = def.block->Count(def.id);
        for (int i = 0; i < count; ++i) {
            // The first table and entry in walk order that hold the map win; later ones are not
            // reported.
            if (ReadRef(def.block, def.id, t, i) == map) {
                name = def.name;
                if (entry)
                    *entry = i;
                return true;
            }
        }
        return false;
    });
    return name;
}

namespace {

bool HolderBefore(const TexmapParamIndex::Holder& a, const TexmapParamIndex::Holder& b)
{
    // std::less gives a total order on pointers, which the built-in < does not promise for
    // unrelated objects.
    return std::less<const ReferenceTarget*>()(a.map, b.map);
}

std::pair<std::vector<TexmapParamIndex::Holder>::const_iterator, std::vector<TexmapParamIndex::Holder>::const_iterator>
HoldersOf(const std::vector<TexmapParamIndex::Holder>& holders, Texmap* map)
{
    // Only the map field is compared, so the key's name and entry do not matter.
    const TexmapParamIndex::Holder key{map, 0, 0};
    return std::equal_range(holders.begin(), holders.end(), key, HolderBefore);
}

}  // namespace

std::vector<std::wstring> TexmapParamIndex::ParamNames(Texmap* map) const
{
    std::vector<std::wstring> result;
    if (!map)
        return result;
    const auto range = HoldersOf(holders, map);
    for (auto holder = range.first; holder != range.second; ++holder)
        if (holder->entry < 0)
            result.emplace_back(names[holder->name]);
    return result;
}

std::wstring TexmapParamIndex::TabParam(Texmap* map, int* entry) const
{
    if (entry)
        *entry = -1;
    if (!map)
        return std::wstring();
    const auto range = HoldersOf(holders, map);
    for (auto holder = range.first; holder != range.second; ++holder) {
        // Because the sort was stable, this is the map's first table holder in walk order.
        if (holder->entry >= 0) {
            if (entry)
                *entry = holder->entry;
            return names[holder->name];
        }
    }
    return std::wstring();
}

TexmapParamIndex IndexTexmapParams(Animatable* anim)
{
    TexmapParamIndex index;
    if (!anim)
        return index;
    const TimeValue t = CurrentSceneTime();
    // Room for a renderer material's few dozen map slots at once.
    index.names.reserve(64);
    index.holders.reserve(16);
    VisitParamDefs(anim, [&](const NamedParamDef& def) {
        if (def.type != TYPE_TEXMAP && def.type != TYPE_TEXMAP_TAB)
            return false;
        // Every texture-map parameter gets a name, even when it holds nothing. Holders refer to it
        // by its position in names.
        const size_t name = index.names.size();
        index.names.push_back(def.name);
        if (def.type == TYPE_TEXMAP) {
            if (const ReferenceTarget* ref = ReadRef(def.block, def.id, t, 0))
                index.holders.push_back({ref, name, -1});
            return false;
        }
        const int count = def.block->Count(def.id);
        for (int i = 0; i < count; ++i)
            if (const ReferenceTarget* ref = ReadRef(def.block, def.id, t, i))
                index.holders.push_back({ref, name, i});
        return false;
    });
    // Stable, so that the first holder of a map is its first in walk order.
    std::stable_sort(index.holders.begin(), index.holders.end(), HolderBefore);
    return index;
}

bool IsNodeParamSet(Animatable* anim, const wchar_t* name)
{
    bool set = false;
    if (!anim || !name)
        return set;
    const TimeValue t = CurrentSceneTime();
    VisitParamDefsNamed(anim, name, [&](const NamedParamDef& def) {
        if (def.type == TYPE_INODE) {
            INode* node = nullptr;
            Interval valid = AllTime();
            def.block->GetValue(def.id, t, node, valid, 0);
            // Only the first definition of the name decides; one that is not a node parameter
            // leaves the answer false.
            set = node != nullptr;
        }
        return true;
    });
    return set;
}

bool FindParamDefByName(Animatable* anim, const wchar_t* name, ParamType2 type, IParamBlock2*& block, ParamID& id)
{
    bool found = false;
    if (!anim || !name)
        return found;
    VisitParamDefsNamed(anim, name, [&](const NamedParamDef& def) {
        // Definitions of another type are passed over, so a same-named parameter of a different
        // type does not hide a later match.
        if (def.type != type)
            return false;
        block = def.block;
        id = def.id;
        found = true;
        return true;
    });
    return found;
}

}  // namespace zv
