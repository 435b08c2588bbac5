/*
 * Decides whether a texture slot of a material or map is switched on, by looking for boolean
 * parameters whose names follow the slot's name. EnabledForSlot finds the plain parameters holding
 * the child, picks one by scoring names against the hint, and asks SlotEnabled. SlotEnabled tries
 * exact switch names, then a fuzzy texmapOn match, then TabEntryEnabled, which reads a boolean
 * table entry at the child's texture-table index. Each public entry has a variant taking a
 * prebuilt TexmapParamIndex instead of rescanning the owner. A null owner or child, or no switch
 * found, answers on.
 */
#include "hostparams/map_slot_switches.h"

#include "hostparams/param_access.h"
#include "json/text_utils.h"

#include <cwchar>
#include <cwctype>
#include <string_view>
#include <vector>

namespace zv {

namespace {

// Among booleans named "texmapOn..." the one whose tail overlaps the slot's
// tail the most, e.g. texmapOnTranslucency for texmapTranslucencyColor.
const std::wstring* FuzzyTexmapSwitch(const std::vector<std::wstring>& boolNames, const std::wstring& rest)
{
    const std::wstring* best = nullptr;
    size_t bestLength = 0;
    for (const std::wstring& boolName : boolNames) {
        const std::wstring lower = ToLowerCopy(boolName);
        // A name of eight characters or fewer has no tail after "texmapon" and is skipped.
        if (!StartsWith(lower, L"texmapon") || lower.size() <= 8)
            continue;
        const std::wstring x = lower.substr(8);
        // Overlap means either tail contains the other. The caller passes `rest` lower-cased,
        // matching x.
        const bool overlaps = rest.find(x) != std::wstring::npos || x.find(rest) != std::wstring::npos;
        // On equal tail lengths the earlier name stays, so ties go to collection order.
        if (overlaps && (!best || x.size() > bestLength)) {
            best = &boolName;
            bestLength = x.size();
        }
    }
    return best;
}

// The owner's parameters holding `child`, from the caller's index when given,
// else read now.
std::vector<std::wstring> TexmapParamNamesOf(Animatable* owner, Texmap* child, const TexmapParamIndex* index)
{
    return index ? index->ParamNames(child) : FindTexmapParamNames(owner, child);
}

std::wstring TexmapTabParamOf(Animatable* owner, Texmap* child, const TexmapParamIndex* index, int* entry)
{
    return index ? index->TabParam(child, entry) : FindTexmapTabParam(owner, child, entry);
}

// These are declared ahead because EnabledForSlot, defined first, calls both.
bool TabEntryEnabled(Animatable* owner, Texmap* child, const TexmapParamIndex* index);
bool SlotEnabled(Animatable* owner, Texmap* child, const std::wstring& paramName, const TexmapParamIndex* index);

}  // namespace

std::wstring NormalizeParamKey(const std::wstring& text)
{
    std::wstring key;
    key.reserve(text.size());
    for (wchar_t c : text)
        if (iswalnum(c))
            key.push_back(static_cast<wchar_t>(towlower(c)));
    return key;
}

uint32_t ScoreParamNameMatch(const std::wstring& key, const std::wstring& paramName)
{
    std::wstring n = NormalizeParamKey(paramName);
    // Both prefixes are stripped in turn when each leaves something behind. For example,
    // "texmapMapColor" becomes "color", while "map" alone stays "map".
    for (const wchar_t* prefix : {L"texmap", L"map"}) {
        const std::wstring p(prefix);
        if (n.size() > p.size() && StartsWith(n, p))
            n.erase(0, p.size());
    }
    // At most one suffix is removed. For example, "diffusetexmap" becomes "diffuse" and is not
    // checked again for "map".
    for (const wchar_t* suffix : {L"texmap", L"map"}) {
        const std::wstring s(suffix);
        if (n.size() > s.size() && EndsWith(n, s)) {
            n.erase(n.size() - s.size());
            break;
        }
    }
    if (key.empty() || n.empty())
        return 0;
    // An exact fit scores 1000 plus its length. For example, key "diffuse" against "texmapDiffuse"
    // normalises to "diffuse" and scores 1007.
    if (n == key)
        return static_cast<uint32_t>(n.size()) + 1000;
    // A partial fit scores the shorter length. For example, key "diffusecolor" against
    // "texmapDiffuse" contains "diffuse" and scores 7.
    if (n.find(key) != std::wstring::npos || key.find(n) != std::wstring::npos)
        return static_cast<uint32_t>(n.size() < key.size() ? n.size() : key.size());
    return 0;
}

namespace {

bool EnabledForSlot(Animatable* owner, Texmap* child, const std::wstring& slotHint, const TexmapParamIndex* index)
{
    if (!owner || !child)
        return true;
    const std::vector<std::wstring> names = TexmapParamNamesOf(owner, child, index);
    // No plain texture-map parameter holds the child, so the empty name sends SlotEnabled straight
    // to the table rule.
    if (names.empty())
        return SlotEnabled(owner, child, std::wstring(), index);
    if (names.size() == 1)
        return SlotEnabled(owner, child, names[0], index);

    const std::wstring key = NormalizeParamKey(slotHint);
    uint32_t bestScore = 0;
    // bestCount counts the parameters tied at the top score, so a hint that fits two names equally
    // picks neither.
    size_t bestCount = 0, bestIndex = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const uint32_t score = ScoreParamNameMatch(key, names[i]);
        if (score > bestScore) {
            bestScore = score;
            bestCount = 1;
            bestIndex = i;
        } else if (score == bestScore && bestScore > 0) {
            ++bestCount;
        }
    }
    if (bestScore > 0 && bestCount == 1)
        return SlotEnabled(owner, child, names[bestIndex], index);

    // The hint does not single out one slot: only a unanimous "off" counts.
    std::vector<bool> answers;
    for (const std::wstring& name : names)
        answers.push_back(SlotEnabled(owner, child, name, index));
    for (bool answer : answers)
        if (answer != answers[0])
            return true;
    return answers[0];
}

bool SlotEnabled(Animatable* owner, Texmap* child, const std::wstring& paramName, const TexmapParamIndex* index)
{
    if (!owner || !child)
        return true;
    if (paramName.empty())
        return TabEntryEnabled(owner, child, index);

    const std::wstring lower = ToLowerCopy(paramName);
    // The texmap form needs text after the prefix; "texmap" alone leaves no tail for the texmapOn
    // candidate.
    const bool texmapForm = StartsWith(lower, L"texmap") && paramName.size() > 6;
    // The switch's possible names, in this order, made one at a time in one
    // text: every slot with a map asks.
    const std::wstring_view texmapRest = texmapForm ? std::wstring_view(paramName).substr(6) : std::wstring_view();
    // For example, "texmapBump" tries "texmapBumpOn", "texmapOnBump", "texmapBumpEnabled" and
    // "texmapBump_on", in that order.
    const struct {
        const wchar_t* before;
        std::wstring_view name;
        const wchar_t* after;
    } candidates[] = {
        {L"", paramName, L"On"},
        {L"texmapOn", texmapRest, L""},
        {L"", paramName, L"Enabled"},
        {L"", paramName, L"_on"},
    };
    std::wstring candidate;
    // A candidate counts when a boolean parameter has its name (in any case);
    // its value is then read by that name like any switch.
    for (const auto& form : candidates) {
        // Only the texmapOn form can be empty; it is skipped for names without the texmap prefix.
        if (form.name.empty())
            continue;
        candidate.assign(form.before).append(form.name).append(form.after);
        IParamBlock2* block = nullptr;
        ParamID id = 0;
        bool on = true;
        // If the boolean exists but its value does not decode as a switch, the next form is tried.
        if (FindParamDefByName(owner, candidate.c_str(), TYPE_BOOL, block, id) &&
            GetBoolParamByName(owner, candidate, on))
            return on;
    }
    if (texmapForm) {
        std::vector<std::wstring> boolNames;
        CollectBoolParamNames(owner, boolNames);
        // Fuzzy matching runs only after every exact form failed, and uses the lower-cased tail.
        if (const std::wstring* fuzzy = FuzzyTexmapSwitch(boolNames, lower.substr(6))) {
            bool on = true;
            if (GetBoolParamByName(owner, *fuzzy, on))
                return on;
        }
    }
    // A named slot without any switch still falls back to the table rule, which answers on unless
    // the child also sits in a switched table.
    return TabEntryEnabled(owner, child, index);
}

bool TabEntryEnabled(Animatable* owner, Texmap* child, const TexmapParamIndex* index)
{
    if (!owner || !child)
        return true;
    int entry = -1;
    const std::wstring table = TexmapTabParamOf(owner, child, index, &entry);
    // The child is in no texture table, or its entry is unknown, so there is no table switch to
    // read.
    if (table.empty() || entry < 0)
        return true;
    std::vector<std::wstring> boolTables;
    CollectBoolTabParamNames(owner, boolTables);
    if (boolTables.empty())
        return true;

    // "maps" is switched by "mapEnabled" as well as by "mapsEnabled".
    std::vector<std::wstring> bases{table};
    // Dropping one trailing s, in either case, adds a singular base. A one-letter name keeps only
    // itself.
    if (table.size() > 1 && towlower(table.back()) == L's')
        bases.push_back(table.substr(0, table.size() - 1));

    // The plural base comes first and the suffixes are tried in the listed order, so "mapsOn" is
    // read before "mapOn" when both exist.
    for (const std::wstring& base : bases) {
        for (const wchar_t* suffix : {L"On", L"Enabled", L"Enables", L"_on"}) {
            for (const std::wstring& boolTable : boolTables) {
                // A boolean table too short for the entry is skipped rather than read past its
                // end.
                if (!EqualsNoCase(boolTable, base + suffix) || entry >= GetTabParamCount(owner, boolTable.c_str()))
                    continue;
                bool on = true;
                if (DecodeSwitch(GetTabParamValueByName(owner, boolTable.c_str(), entry), on))
                    return on;
            }
        }
    }
    return true;
}

}  // namespace

bool IsTexmapEnabledForSlot(Animatable* owner, Texmap* child, const std::wstring& slotHint)
{
    return EnabledForSlot(owner, child, slotHint, nullptr);
}

bool IsTexmapEnabledForSlot(Animatable* owner, Texmap* child, const std::wstring& slotHint,
                            const TexmapParamIndex& index)
{
    return EnabledForSlot(owner, child, slotHint, &index);
}

bool IsMapSlotEnabled(Animatable* owner, Texmap* child, const std::wstring& paramName)
{
    return SlotEnabled(owner, child, paramName, nullptr);
}

bool IsMapSlotEnabled(Animatable* owner, Texmap* child, const std::wstring& paramName, const TexmapParamIndex& index)
{
    return SlotEnabled(owner, child, paramName, &index);
}

bool IsTexmapTabEntryEnabled(Animatable* owner, Texmap* child) { return TabEntryEnabled(owner, child, nullptr); }

bool IsTexmapTabEntryEnabled(Animatable* owner, Texmap* child, const TexmapParamIndex& index)
{
    return TabEntryEnabled(owner, child, &index);
}

bool IsMapIndexEnabled(Animatable* owner, int32_t layerIndex, bool* found)
{
    if (found)
        *found = false;
    if (!owner || layerIndex < 0)
        return true;
    // Layer names count from 1, so layerIndex 0 asks for "map1Enabled". The 64-bit addition keeps
    // the largest int32 index from overflowing.
    const std::wstring name = L"map" + std::to_wstring(static_cast<int64_t>(layerIndex) + 1) + L"Enabled";

    bool on = true;
    std::vector<std::wstring> boolNames;
    CollectBoolParamNames(owner, boolNames);
    for (const std::wstring& boolName : boolNames) {
        // A matching name whose value does not decode as a switch is passed over, and the search
        // goes on.
        if (EqualsNoCase(boolName, name) && DecodeSwitch(GetParamValueByName(owner, boolName.c_str()), on)) {
            if (found)
                *found = true;
            return on;
        }
    }
    // A separately named boolean wins over the table. The table entry is addressed by layerIndex
    // itself, from 0.
    std::vector<std::wstring> boolTables;
    CollectBoolTabParamNames(owner, boolTables);
    for (const std::wstring& boolTable : boolTables) {
        if (!EqualsNoCase(boolTable, L"mapEnabled") || GetTabParamCount(owner, boolTable.c_str()) <= layerIndex)
            continue;
        if (DecodeSwitch(GetTabParamValueByName(owner, boolTable.c_str(), layerIndex), on)) {
            if (found)
                *found = true;
            return on;
        }
    }
    // No switch was read, so `found` stays false and the layer counts as on.
    return true;
}

}  // namespace zv
