/*
 * Checks how the on/off switch for a map's slot in its owner's parameter blocks is found. A named
 * slot holding the map is matched to a boolean switch by naming rules: texmapOn plus the slot's
 * rest (exact, else by the longest overlapping tail), or the slot name plus On, Enabled or _on.
 * When the map sits in several slots, a name hint picks one; otherwise only a unanimous answer
 * counts. A map held in a table entry is switched by the same index of a boolean table. Whatever
 * stays unresolved counts as on. An index built once per owner must answer like the per-call
 * functions, and every case also checks that no read went past a table.
 */
#include "hostparams/map_slot_switches.h"

#include "hostparams/param_access.h"
#include "json/json_text.h"

#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace zv;

namespace {

using hostsim::Block;
using hostsim::I;
using hostsim::R;

class MapSlotSwitches : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostsim::Reset();
        // Other is a second map, so a case can fill a slot or table entry with something that is
        // not the child.
        owner = hostsim::MakeClass<Mtl>(L"TestMtl");
        child = hostsim::MakeClass<Texmap>(L"Child");
        other = hostsim::MakeClass<Texmap>(L"Other");
    }
    bool NoReadOutsideATable() const
    {
        for (const hostsim::ReadRecord& read : hostsim::Reads())
            if (read.outsideTable)
                return false;
        return true;
    }
    Mtl* owner = nullptr;
    Texmap* child = nullptr;
    Texmap* other = nullptr;
};

struct SlotCase {
    const char* what;
    std::function<void(Mtl*, Texmap* child, Texmap* other)> build;
    // The slot-name hint passed to the query; an empty hint picks no slot.
    const wchar_t* hint;
    bool expected;
};

TEST_F(MapSlotSwitches, SlotSwitchesAreFoundByTheirNamingRules)
{
    const SlotCase cases[] = {
        {"texmapOn + slot rest",
         [](Mtl* o, Texmap* c, Texmap*) { Block(o).Ref(L"texmapDiffuse", c).Bool(L"texmapOnDiffuse", false); }, L"",
         false},
        {"exact texmapOn switch before a longer fuzzy one",
         [](Mtl* o, Texmap* c, Texmap*) {
             // The longer texmapOn switch is on and added first, yet the exact "texmapOnDiffuse"
             // decides and turns the slot off.
             Block(o).Ref(L"texmapDiffuse", c).Bool(L"texmapOnDiffuseRoughness", true).Bool(L"texmapOnDiffuse", false);
         },
         L"", false},
        {"slot + On", [](Mtl* o, Texmap* c, Texmap*) { Block(o).Ref(L"diffuse_map", c).Bool(L"diffuse_mapOn", false); },
         L"", false},
        {"slot + Enabled",
         [](Mtl* o, Texmap* c, Texmap*) { Block(o).Ref(L"bump_map", c).Bool(L"bump_mapEnabled", false); }, L"", false},
        {"slot + _on",
         [](Mtl* o, Texmap* c, Texmap*) { Block(o).Ref(L"diffuse_map", c).Bool(L"diffuse_map_on", false); }, L"",
         false},
        {"switch name compared without case",
         [](Mtl* o, Texmap* c, Texmap*) { Block(o).Ref(L"diffuse_map", c).Bool(L"DIFFUSE_MAPON", false); }, L"", false},
        {"switch on", [](Mtl* o, Texmap* c, Texmap*) { Block(o).Ref(L"diffuse_map", c).Bool(L"diffuse_mapOn", true); },
         L"", true},
        {"switch in another block",
         [](Mtl* o, Texmap* c, Texmap*) {
             Block(o).Ref(L"diffuse_map", c);
             // Each Block(o) call starts a new block on the owner. The switch in the second block
             // still applies to the slot in the first, so the answer is off.
             Block(o).Bool(L"unrelated", false).Bool(L"diffuse_mapOn", false);
         },
         L"", false},
        {"first candidate wins over later ones",
         [](Mtl* o, Texmap* c, Texmap*) {
             // The answer is on even though the _on switch (off) was added first, so the On form
             // is tried before _on.
             Block(o).Ref(L"diffuse_map", c).Bool(L"diffuse_map_on", false).Bool(L"diffuse_mapOn", true);
         },
         L"", true},
        {"fuzzy texmapOn: the longest overlapping tail decides",
         [](Mtl* o, Texmap* c, Texmap*) {
             // The slot's rest is "TranslucencyColor". "Translucency" overlaps it by 12 letters
             // against 5 for "Trans", so the off switch decides.
             Block(o)
                 .Ref(L"texmapTranslucencyColor", c)
                 .Bool(L"texmapOnTrans", true)
                 .Bool(L"texmapOnTranslucency", false);
         },
         L"", false},
        {"fuzzy texmapOn tie: the first in walk order wins",
         [](Mtl* o, Texmap* c, Texmap*) {
             // "Color" and "Trans" both overlap by 5 letters. The tie goes to the first in walk
             // order, "texmapOnColor", which is off.
             Block(o).Ref(L"texmapTranslucencyColor", c).Bool(L"texmapOnColor", false).Bool(L"texmapOnTrans", true);
         },
         L"", false},
        {"fuzzy texmapOn tie, the other walk order",
         [](Mtl* o, Texmap* c, Texmap*) {
             // Same tie with the order swapped: "texmapOnTrans" now comes first and it is on.
             Block(o).Ref(L"texmapTranslucencyColor", c).Bool(L"texmapOnTrans", true).Bool(L"texmapOnColor", false);
         },
         L"", true},
        {"fuzzy texmapOn without overlap",
         [](Mtl* o, Texmap* c, Texmap*) { Block(o).Ref(L"texmapTranslucencyColor", c).Bool(L"texmapOnBump", false); },
         L"", true},
        {"unrelated booleans only",
         [](Mtl* o, Texmap* c, Texmap*) { Block(o).Ref(L"diffuse_map", c).Bool(L"reflect_mapOn", false); }, L"", true},
        {"owner without booleans",
         [](Mtl* o, Texmap* c, Texmap*) { Block(o).Ref(L"diffuse_map", c).Int(L"diffuse_mapOn", 0); }, L"", true},
        {"child held nowhere",
         [](Mtl* o, Texmap*, Texmap* x) { Block(o).Ref(L"diffuse_map", x).Bool(L"diffuse_mapOn", false); }, L"", true},
        // The same child in two slots: the hint picks one, else only a unanimous answer counts.
        {"hint picks the diffuse slot",
         [](Mtl* o, Texmap* c, Texmap*) {
             // The child is in both slots with opposite switches. The hint "diffuse" picks the
             // diffuse slot, which is off.
             Block(o)
                 .Ref(L"texmapDiffuse", c)
                 .Ref(L"texmapReflect", c)
                 .Bool(L"texmapOnDiffuse", false)
                 .Bool(L"texmapOnReflect", true);
         },
         L"diffuse", false},
        {"hint picks the reflect slot",
         [](Mtl* o, Texmap* c, Texmap*) {
             // The hint "Reflect" is capitalised unlike the slot name "texmapReflect" with its
             // lowercase r, yet it still picks that slot, which is on.
             Block(o)
                 .Ref(L"texmapDiffuse", c)
                 .Ref(L"texmapReflect", c)
                 .Bool(L"texmapOnDiffuse", false)
                 .Bool(L"texmapOnReflect", true);
         },
         L"Reflect", true},
        {"no hint match, switches differ",
         [](Mtl* o, Texmap* c, Texmap*) {
             // "bump" matches neither slot and the two switches disagree, so the answer falls back
             // to on.
             Block(o)
                 .Ref(L"texmapDiffuse", c)
                 .Ref(L"texmapReflect", c)
                 .Bool(L"texmapOnDiffuse", false)
                 .Bool(L"texmapOnReflect", true);
         },
         L"bump", true},
        {"no hint match, both off",
         [](Mtl* o, Texmap* c, Texmap*) {
             // "bump" matches neither slot, but both switches are off, so the unanimous off
             // stands.
             Block(o)
                 .Ref(L"texmapDiffuse", c)
                 .Ref(L"texmapReflect", c)
                 .Bool(L"texmapOnDiffuse", false)
                 .Bool(L"texmapOnReflect", false);
         },
         L"bump", false},
        {"hint matching both slots equally",
         [](Mtl* o, Texmap* c, Texmap*) {
             // Both slot names score equally for "diffuse", so the hint cannot choose. The
             // switches differ, so the answer is on.
             Block(o)
                 .Ref(L"diffuse_map", c)
                 .Ref(L"diffuse_texmap", c)
                 .Bool(L"diffuse_mapOn", false)
                 .Bool(L"diffuse_texmapOn", true);
         },
         L"diffuse", true},
        // Table entries.
        {"table entry switched off",
         [](Mtl* o, Texmap* c, Texmap* x) {
             // The first entry holding the child is index 2 (index 1 is null), and its switch is
             // 0. The later entry at index 3, switched on, is not consulted.
             Block(o)
                 .Add(L"maps", TYPE_TEXMAP_TAB, {R(x), R(nullptr), R(c), R(c)})
                 .Add(L"mapEnabled", TYPE_BOOL_TAB, {I(1), I(1), I(0), I(1)});
         },
         L"", false},
        {"table entry switched on",
         [](Mtl* o, Texmap* c, Texmap* x) {
             // The child is at index 1, whose switch is 1.
             Block(o).Add(L"maps", TYPE_TEXMAP_TAB, {R(x), R(c)}).Add(L"mapEnabled", TYPE_BOOL_TAB, {I(0), I(1)});
         },
         L"", true},
        {"switch table shorter than the entry",
         [](Mtl* o, Texmap* c, Texmap* x) {
             // The child is at index 2, but the switch table has only indexes 0 and 1. Finding no
             // switch, the answer is on.
             Block(o).Add(L"maps", TYPE_TEXMAP_TAB, {R(x), R(x), R(c)}).Add(L"mapEnabled", TYPE_BOOL_TAB, {I(0), I(0)});
         },
         L"", true},
        {"table + Enables",
         [](Mtl* o, Texmap* c, Texmap*) {
             // The switch table's name may also be the table name plus "Enables".
             Block(o).Add(L"layers", TYPE_TEXMAP_TAB, {R(c)}).Add(L"layersEnables", TYPE_BOOL_TAB, {I(0)});
         },
         L"", false},
        {"table + _on, full table name before the singular",
         [](Mtl* o, Texmap* c, Texmap*) {
             // The singular "map_on" (on) was added first, yet the full table name "maps_on" (off)
             // is tried before it.
             Block(o)
                 .Add(L"maps", TYPE_TEXMAP_TAB, {R(c)})
                 .Add(L"map_on", TYPE_BOOL_TAB, {I(1)})
                 .Add(L"maps_on", TYPE_BOOL_TAB, {I(0)});
         },
         L"", false},
        {"table without boolean tables",
         [](Mtl* o, Texmap* c, Texmap*) {
             // An integer table is not a switch table, so the entry stays on.
             Block(o).Add(L"maps", TYPE_TEXMAP_TAB, {R(c)}).Add(L"mapEnabled", TYPE_INT_TAB, {I(0)});
         },
         L"", true},
        {"slot without switch falls back to the table",
         [](Mtl* o, Texmap* c, Texmap*) {
             // The slot has no switch of its own ("other" matches no rule), so the answer comes
             // from the table entry, which is off.
             Block(o)
                 .Ref(L"diffuse_map", c)
                 .Bool(L"other", true)
                 .Add(L"maps", TYPE_TEXMAP_TAB, {R(c)})
                 .Add(L"mapsOn", TYPE_BOOL_TAB, {I(0)});
         },
         L"", false},
    };
    for (const SlotCase& c : cases) {
        SetUp();
        c.build(owner, child, other);
        EXPECT_EQ(IsTexmapEnabledForSlot(owner, child, c.hint), c.expected) << c.what;
        EXPECT_TRUE(NoReadOutsideATable()) << c.what;
    }
}

struct IndexedOwnerCase {
    const char* what;
    std::function<void(Mtl*, Texmap* child, Texmap* other)> build;
    // The answer for the child with an empty hint; the answers for the other map and the null map
    // are checked only against the per-call functions.
    bool childOn;  // the child's answer without a hint
};

// An index built once per owner must give every answer the per-call reads give.
TEST_F(MapSlotSwitches, IndexedAnswersEqualThePerCallOnes)
{
    const IndexedOwnerCase cases[] = {
        {"map twice in one table, first entry off",
         [](Mtl* o, Texmap* c, Texmap* x) {
             // The child is at indexes 1 and 2. The first of them, with switch 0, decides.
             Block(o)
                 .Add(L"maps", TYPE_TEXMAP_TAB, {R(x), R(c), R(c)})
                 .Add(L"mapEnabled", TYPE_BOOL_TAB, {I(1), I(0), I(1)});
         },
         false},
        {"map twice in one table, first entry on",
         [](Mtl* o, Texmap* c, Texmap* x) {
             // The child's first entry is index 0, which is on; the later off entry at index 2 is
             // not used.
             Block(o)
                 .Add(L"maps", TYPE_TEXMAP_TAB, {R(c), R(x), R(c)})
                 .Add(L"mapEnabled", TYPE_BOOL_TAB, {I(1), I(0), I(0)});
         },
         true},
        {"map in two tables of two blocks",
         [](Mtl* o, Texmap* c, Texmap* x) {
             // The child's entry in the first block's table is on, and it decides over the off
             // entry in the second block.
             Block(o)
                 .Add(L"layers", TYPE_TEXMAP_TAB, {R(x), R(x), R(c)})
                 .Add(L"layersOn", TYPE_BOOL_TAB, {I(1), I(1), I(1)});
             Block(o).Add(L"maps", TYPE_TEXMAP_TAB, {R(c)}).Add(L"mapsOn", TYPE_BOOL_TAB, {I(0)});
         },
         true},
        {"map in a slot without switch and in a switched-off table entry",
         [](Mtl* o, Texmap* c, Texmap*) {
             Block(o)
                 .Ref(L"diffuse_map", c)
                 .Bool(L"other", true)
                 .Add(L"maps", TYPE_TEXMAP_TAB, {R(c)})
                 .Add(L"mapsOn", TYPE_BOOL_TAB, {I(0)});
         },
         false},
        {"map in a switched slot and in a table",
         [](Mtl* o, Texmap* c, Texmap* x) {
             // The slot's own off switch decides, even though the table entry holding the child is
             // on.
             Block(o)
                 .Ref(L"texmapDiffuse", c)
                 .Bool(L"texmapOnDiffuse", false)
                 .Add(L"maps", TYPE_TEXMAP_TAB, {R(x), R(c)})
                 .Add(L"mapEnabled", TYPE_BOOL_TAB, {I(1), I(1)});
         },
         false},
        {"map in two slots and a table, the other map in one slot",
         [](Mtl* o, Texmap* c, Texmap* x) {
             // With no hint the two slot switches disagree, so the child is on even though its
             // table entry is off.
             Block(o)
                 .Ref(L"texmapDiffuse", c)
                 .Ref(L"texmapReflect", c)
                 .Ref(L"texmapBump", x)
                 .Bool(L"texmapOnDiffuse", false)
                 .Bool(L"texmapOnReflect", true)
                 .Add(L"maps", TYPE_TEXMAP_TAB, {R(c)})
                 .Add(L"mapEnabled", TYPE_BOOL_TAB, {I(0)});
         },
         true},
        {"null entries around the map",
         [](Mtl* o, Texmap* c, Texmap*) {
             // Null entries hold no map, so the child's only entry is index 1, switched off.
             Block(o)
                 .Ref(L"diffuse_map", nullptr)
                 .Add(L"maps", TYPE_TEXMAP_TAB, {R(nullptr), R(c), R(nullptr)})
                 .Add(L"mapEnabled", TYPE_BOOL_TAB, {I(1), I(0), I(1)});
         },
         false},
        {"entry beyond the switch table, map again in a later table",
         [](Mtl* o, Texmap* c, Texmap* x) {
             // The first table holding the child has no switch for index 2, so the child is on.
             // The off entry in the later "layers" table is not used.
             Block(o)
                 .Add(L"maps", TYPE_TEXMAP_TAB, {R(x), R(x), R(c)})
                 .Add(L"mapEnabled", TYPE_BOOL_TAB, {I(0), I(0)})
                 .Add(L"layers", TYPE_TEXMAP_TAB, {R(c)})
                 .Add(L"layersOn", TYPE_BOOL_TAB, {I(0)});
         },
         true},
        {"no map parameters", [](Mtl* o, Texmap*, Texmap*) { Block(o).Bool(L"diffuse_mapOn", false); }, true},
    };
    // The hints cover an empty one, one per slot family and one naming a table rather than a slot.
    const wchar_t* const hints[] = {L"", L"diffuse", L"Reflect", L"maps"};
    // The parameter names include an empty one, both slot styles, the other map's slot and a
    // table.
    const wchar_t* const paramNames[] = {L"", L"diffuse_map", L"texmapDiffuse", L"texmapBump", L"maps"};
    for (const IndexedOwnerCase& c : cases) {
        SetUp();
        c.build(owner, child, other);
        // Built only after the case has filled the owner. The index's own reads are then checked
        // to stay within tables.
        const TexmapParamIndex index = IndexTexmapParams(owner);
        EXPECT_TRUE(NoReadOutsideATable()) << c.what;
        EXPECT_EQ(IsTexmapEnabledForSlot(owner, child, L"", index), c.childOn) << c.what;
        for (Texmap* map : {child, other, static_cast<Texmap*>(nullptr)}) {
            const std::string label = std::string(c.what) + (map == child ? ", child" : map ? ", other" : ", null map");
            EXPECT_EQ(index.ParamNames(map), FindTexmapParamNames(owner, map)) << label;
            // Both out-parameters start at the same value, so the two calls must agree on whether
            // they write it and on what they write.
            int indexedEntry = 7, entry = 7;
            EXPECT_EQ(index.TabParam(map, &indexedEntry), FindTexmapTabParam(owner, map, &entry)) << label;
            EXPECT_EQ(indexedEntry, entry) << label;
            EXPECT_EQ(IsTexmapTabEntryEnabled(owner, map, index), IsTexmapTabEntryEnabled(owner, map)) << label;
            for (const wchar_t* hint : hints)
                EXPECT_EQ(IsTexmapEnabledForSlot(owner, map, hint, index), IsTexmapEnabledForSlot(owner, map, hint))
                    << label << ", hint " << ToUtf8(hint);
            for (const wchar_t* name : paramNames)
                EXPECT_EQ(IsMapSlotEnabled(owner, map, name, index), IsMapSlotEnabled(owner, map, name))
                    << label << ", parameter " << ToUtf8(name);
        }
    }
    // An index of a null owner has no names or holders, and any map counts as on with it.
    const TexmapParamIndex empty = IndexTexmapParams(nullptr);
    EXPECT_TRUE(empty.names.empty() && empty.holders.empty());
    EXPECT_TRUE(IsTexmapEnabledForSlot(nullptr, child, L"", empty));
}

TEST_F(MapSlotSwitches, NullArgumentsCountAsOn)
{
    // The slot really is switched off here; the last check confirms it, so the true results above
    // come only from the null arguments.
    Block(owner).Ref(L"diffuse_map", child).Bool(L"diffuse_mapOn", false);
    EXPECT_TRUE(IsTexmapEnabledForSlot(nullptr, child, L""));
    EXPECT_TRUE(IsTexmapEnabledForSlot(owner, nullptr, L""));
    EXPECT_TRUE(IsMapSlotEnabled(nullptr, child, L"diffuse_map"));
    EXPECT_TRUE(IsTexmapTabEntryEnabled(nullptr, child));
    EXPECT_FALSE(IsMapSlotEnabled(owner, child, L"diffuse_map"));
}

struct IndexCase {
    const char* what;
    std::function<void(Mtl*)> build;
    // The layer's zero-based index; the numbered switch names count from 1, so index 0 reads
    // "map1Enabled".
    int32_t index;
    bool expected;
    // Whether any switch was found for the index at all.
    bool found;
};

TEST_F(MapSlotSwitches, NumberedLayerSwitches)
{
    const IndexCase cases[] = {
        {"map1Enabled off", [](Mtl* o) { Block(o).Bool(L"map1Enabled", false); }, 0, false, true},
        {"name without case", [](Mtl* o) { Block(o).Bool(L"MAP2ENABLED", false); }, 1, false, true},
        {"map2Enabled on", [](Mtl* o) { Block(o).Bool(L"map1Enabled", false).Bool(L"map2Enabled", true); }, 1, true,
         true},
        {"boolean before the table",
         [](Mtl* o) { Block(o).Add(L"mapEnabled", TYPE_BOOL_TAB, {I(1)}).Bool(L"map1Enabled", false); }, 0, false,
         true},
        {"table entry",
         [](Mtl* o) {
             // Index 1 of the switch table holds 0, so that layer is off.
             Block(o).Add(L"mapEnabled", TYPE_BOOL_TAB, {I(1), I(0), I(1)});
         },
         1, false, true},
        {"beyond the table",
         [](Mtl* o) {
             // Index 5 lies past the three switches, so nothing is found and the layer counts as
             // on.
             Block(o).Add(L"mapEnabled", TYPE_BOOL_TAB, {I(0), I(0), I(0)});
         },
         5, true, false},
        {"integer switch is not a boolean", [](Mtl* o) { Block(o).Int(L"map1Enabled", 0); }, 0, true, false},
        {"no switches", [](Mtl*) {}, 0, true, false},
        {"negative index", [](Mtl* o) { Block(o).Add(L"mapEnabled", TYPE_BOOL_TAB, {I(0)}); }, -1, true, false},
    };
    for (const IndexCase& c : cases) {
        SetUp();
        c.build(owner);
        // Starts opposite to the expected value, so the check only passes if the call writes
        // found.
        bool found = !c.found;
        EXPECT_EQ(IsMapIndexEnabled(owner, c.index, &found), c.expected) << c.what;
        EXPECT_EQ(found, c.found) << c.what;
        // A null found pointer is accepted and gives the same answer.
        EXPECT_EQ(IsMapIndexEnabled(owner, c.index, nullptr), c.expected) << c.what;
        EXPECT_TRUE(NoReadOutsideATable()) << c.what;
    }
    bool found = true;
    // A null owner counts as on, with no switch found.
    EXPECT_TRUE(IsMapIndexEnabled(nullptr, 0, &found));
    EXPECT_FALSE(found);
}

struct ScoreCase {
    const wchar_t* key;
    const wchar_t* name;
    uint32_t score;
};

TEST(ParamNameScore, PrefixesAndOneSuffixAreDroppedBeforeComparing)
{
    // By these cases, a name equal to the key once prefixes and one suffix are dropped scores 1000
    // plus the key's length (1007 for "diffuse"). When one string begins with the other it scores
    // the shorter one's length, as 7 and 4 show. Anything else scores 0.
    const ScoreCase cases[] = {
        {L"diffuse", L"texmap_diffuse_map", 1007},
        {L"diffuse", L"texmapDiffuse", 1007},
        {L"diffuse", L"mapDiffuseTexmap", 1007},
        {L"diffuse", L"diffuseMapTexmap", 7},  // only the first fitting suffix goes
        {L"bump", L"bumpMapAmount", 4},
        {L"diffusecolor", L"Diffuse", 7},
        {L"reflect", L"texmapDiffuse", 0},
        {L"", L"texmapDiffuse", 0},
        {L"diffuse", L"map", 0},
        {L"diffuse", L"", 0},
    };
    // The case's name labels a failure.
    for (const ScoreCase& c : cases)
        EXPECT_EQ(ScoreParamNameMatch(c.key, c.name), c.score) << c.name;
    // Normalising lowercases the key and keeps only letters and digits: "Diffuse_Map 2!" becomes
    // "diffusemap2", and "_-" becomes empty.
    EXPECT_EQ(NormalizeParamKey(L"Diffuse_Map 2!"), L"diffusemap2");
    EXPECT_EQ(NormalizeParamKey(L"_-"), L"");
}

}  // namespace
