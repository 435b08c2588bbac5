/*
 * Tests the parameter readers that walk a map's parameter blocks by name, run against blocks built
 * in the host simulator. Names match without regard to case, and null blocks, null descriptors and
 * unnamed definitions are skipped. Each reader has its own rule for which match it takes: the
 * single-value read skips slots it cannot read, while the table, reference, boolean and node
 * readers stop at the first name match. Every read is checked to happen at the current core time
 * and never to index outside a table.
 */
#include "hostparams/param_access.h"

#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zv;

namespace {

using hostsim::Block;

class ParamAccess : public ::testing::Test {
protected:
    void SetUp() override { hostsim::Reset(); }
    // Each call makes a fresh Texmap with its own empty set of blocks, so child and owner maps in
    // one test stay distinct.
    Texmap* NewMap() { return hostsim::MakeClass<Texmap>(L"TestMap"); }
};

struct SingleCase {
    ParamType2 type;
    hostsim::Entry entry;
    ParamValueKind kind;
    const char* what;
};

TEST_F(ParamAccess, SingleValueReadsByHostType)
{
    // Each host type is paired with the value kind it must read as. The float family all read as
    // Float, int and index as Int, and both colour types as Color. Texture map, node, the unlisted
    // code 20 and a float table all read as None.
    const SingleCase cases[] = {
        {TYPE_FLOAT, hostsim::F(1.5f), ParamValueKind::Float, "float"},
        {TYPE_ANGLE, hostsim::F(1.5f), ParamValueKind::Float, "angle"},
        {TYPE_PCNT_FRAC, hostsim::F(1.5f), ParamValueKind::Float, "percent"},
        {TYPE_WORLD, hostsim::F(1.5f), ParamValueKind::Float, "world"},
        {TYPE_INT, hostsim::I(-3), ParamValueKind::Int, "int"},
        {TYPE_INDEX, hostsim::I(-3), ParamValueKind::Int, "index"},
        {TYPE_BOOL, hostsim::I(7), ParamValueKind::Bool, "bool"},
        {TYPE_RGBA, hostsim::C(0.1f, 0.2f, 0.3f), ParamValueKind::Color, "colour"},
        {TYPE_FRGBA, hostsim::C(0.1f, 0.2f, 0.3f, 0.4f), ParamValueKind::Color, "float colour"},
        {TYPE_POINT3, hostsim::P(1, 2, 3), ParamValueKind::Point3, "point"},
        {TYPE_STRING, hostsim::S(L"a\\b"), ParamValueKind::String, "string"},
        {TYPE_FILENAME, hostsim::S(L"a\\b"), ParamValueKind::String, "file name"},
        {TYPE_TEXMAP, hostsim::R(nullptr), ParamValueKind::None, "texture map"},
        {TYPE_INODE, hostsim::N(nullptr), ParamValueKind::None, "node"},
        {20, hostsim::I(1), ParamValueKind::None, "unlisted code"},
        {TYPE_FLOAT_TAB, hostsim::F(1.5f), ParamValueKind::None, "table"},
    };
    for (const SingleCase& c : cases) {
        // Resets per case so the map holds only this one parameter named "value".
        hostsim::Reset();
        Texmap* map = NewMap();
        Block(map).Add(L"value", c.type, c.entry);
        const ParamValue v = GetParamValueByName(map, L"value");
        ASSERT_EQ(v.kind, c.kind) << c.what;
        // Only TYPE_PCNT_FRAC sets isPercent. Angle and world floats read as plain floats.
        EXPECT_EQ(v.isPercent, c.type == TYPE_PCNT_FRAC) << c.what;
        switch (v.kind) {
        case ParamValueKind::Float: EXPECT_EQ(v.floatValue, 1.5f) << c.what; break;
        case ParamValueKind::Int: EXPECT_EQ(v.intValue, -3) << c.what; break;
        // The bool entry stores 7, so any nonzero integer reads as true.
        case ParamValueKind::Bool: EXPECT_TRUE(v.boolValue) << c.what; break;
        case ParamValueKind::Color:
            EXPECT_EQ(v.color.r, 0.1f);
            EXPECT_EQ(v.color.g, 0.2f);
            EXPECT_EQ(v.color.b, 0.3f);
            break;
        case ParamValueKind::Point3: EXPECT_EQ(v.point.z, 3.0f) << c.what; break;
        case ParamValueKind::String: EXPECT_EQ(v.stringValue, L"a\\b") << c.what; break;
        // A None result still zeroes its value fields.
        default: EXPECT_EQ(v.floatValue, 0.0f) << c.what;
        }
    }
}

TEST_F(ParamAccess, ReadsAtCurrentTimeOverAllTime)
{
    Texmap* map = NewMap();
    Block(map).Float(L"amount", 0);
    hostsim::Core().time = 480;
    // The read must happen once, at the core's time of 480, with a validity interval spanning the
    // whole int32 range. The lower bound is written as -2147483647 - 1 because 2147483648 does not
    // fit in an int literal.
    GetParamValueByName(map, L"amount");
    ASSERT_EQ(hostsim::Reads().size(), 1u);
    const hostsim::ReadRecord& read = hostsim::Reads()[0];
    EXPECT_EQ(read.t, 480);
    EXPECT_EQ(read.ivalid, Interval(-2147483647 - 1, 2147483647));
    EXPECT_EQ(read.tabIndex, 0);
}

TEST_F(ParamAccess, NullTextAndRefusedReadGiveTheKindWithZero)
{
    Texmap* map = NewMap();
    Block(map)
        .Text(L"name", nullptr)
        .Add(L"refusedFloat", TYPE_FLOAT, hostsim::Refused())
        .Add(L"refusedColor", TYPE_RGBA, hostsim::Refused())
        .Add(L"refusedRef", TYPE_TEXMAP, hostsim::Refused());
    // A null text slot and a refused host read both keep the kind from the host type but give an
    // empty or zero value. A refused reference read gives null.
    const ParamValue text = GetParamValueByName(map, L"name");
    EXPECT_EQ(text.kind, ParamValueKind::String);
    EXPECT_EQ(text.stringValue, L"");
    const ParamValue f = GetParamValueByName(map, L"refusedFloat");
    EXPECT_EQ(f.kind, ParamValueKind::Float);
    EXPECT_EQ(f.floatValue, 0.0f);
    const ParamValue c = GetParamValueByName(map, L"refusedColor");
    EXPECT_EQ(c.kind, ParamValueKind::Color);
    EXPECT_EQ(c.color.r + c.color.g + c.color.b, 0.0f);
    EXPECT_EQ(GetRefParamByName(map, L"refusedRef"), nullptr);
}

TEST_F(ParamAccess, WalkSkipsNullBlocksNullDescriptorsAndUnnamedDefinitions)
{
    Texmap* map = NewMap();
    hostsim::AddNullBlock(map);
    // The descriptor of the first real block is nulled, so its "amount" of 1.0 is never seen.
    hostsim::SetNullDesc(Block(map).Float(L"amount", 1.0f).get());
    // The unnamed 2.0 is skipped, and "AMOUNT" matches "amount" despite the case, so the read
    // gives 3.0.
    Block(map).Add(nullptr, TYPE_FLOAT, hostsim::F(2.0f)).Float(L"AMOUNT", 3.0f);
    const ParamValue v = GetParamValueByName(map, L"amount");
    EXPECT_EQ(v.kind, ParamValueKind::Float);
    EXPECT_EQ(v.floatValue, 3.0f);
}

TEST_F(ParamAccess, FirstMatchRulesDifferBetweenReaders)
{
    // A map slot "amount" in the first block shadows the float "Amount" of the
    // second for the table readers, not for the single-value read.
    Texmap* map = NewMap();
    Block(map).Ref(L"amount", nullptr);
    Block(map).Float(L"Amount", 0.75f).Add(L"amount", TYPE_FLOAT_TAB, {hostsim::F(1), hostsim::F(2)});
    EXPECT_EQ(GetParamValueByName(map, L"amount").floatValue, 0.75f);
    // A count of -1 means no readable table was found. The table "amount" in the second block is
    // never reached.
    EXPECT_EQ(GetTabParamCount(map, L"amount"), -1);
    EXPECT_EQ(GetTabParamValueByName(map, L"amount", 0).kind, ParamValueKind::None);
    EXPECT_EQ(GetParamValueByName(map, L"missing").kind, ParamValueKind::None);
}

struct TabCase {
    ParamType2 type;
    ParamValueKind kind;
};

TEST_F(ParamAccess, TableEntriesByTableType)
{
    // Angle, world and file-name tables have no table reader and give None. So does a plain
    // TYPE_FLOAT, which is not a table at all.
    const TabCase cases[] = {
        {TYPE_FLOAT_TAB, ParamValueKind::Float},   {TYPE_PCNT_FRAC_TAB, ParamValueKind::Float},
        {TYPE_INT_TAB, ParamValueKind::Int},       {TYPE_RGBA_TAB, ParamValueKind::Color},
        {TYPE_FRGBA_TAB, ParamValueKind::Color},   {TYPE_POINT3_TAB, ParamValueKind::Point3},
        {TYPE_BOOL_TAB, ParamValueKind::Bool},     {TYPE_STRING_TAB, ParamValueKind::String},
        {TYPE_ANGLE_TAB, ParamValueKind::None},    {TYPE_WORLD_TAB, ParamValueKind::None},
        {TYPE_FILENAME_TAB, ParamValueKind::None}, {TYPE_FLOAT, ParamValueKind::None},
    };
    for (const TabCase& c : cases) {
        hostsim::Reset();
        Texmap* map = NewMap();
        // The middle entry carries a value for every kind, so one layout serves every table type.
        // Reading index 1 shows the reader picks the requested entry, not the first or last.
        hostsim::Entry second = hostsim::F(0.25f);
        second.i = 1;
        second.c = AColor(0, 0, 0.5f);
        second.p = Point3(0, 0, 4);
        second.text = L"second";
        Block(map).Add(L"tab", c.type, {hostsim::S(L"first"), second, hostsim::F(9)});
        const ParamValue v = GetTabParamValueByName(map, L"tab", 1);
        ASSERT_EQ(v.kind, c.kind) << c.type;
        EXPECT_EQ(v.isPercent, c.type == TYPE_PCNT_FRAC_TAB) << c.type;
        // Readable tables report their three entries. Unreadable ones report -1, like a missing
        // name.
        EXPECT_EQ(GetTabParamCount(map, L"tab"), c.kind == ParamValueKind::None ? -1 : 3) << c.type;
        switch (v.kind) {
        case ParamValueKind::Float: EXPECT_EQ(v.floatValue, 0.25f); break;
        case ParamValueKind::Int: EXPECT_EQ(v.intValue, 1); break;
        case ParamValueKind::Bool: EXPECT_TRUE(v.boolValue); break;
        case ParamValueKind::Color: EXPECT_EQ(v.color.b, 0.5f); break;
        case ParamValueKind::Point3: EXPECT_EQ(v.point.z, 4.0f); break;
        case ParamValueKind::String: EXPECT_EQ(v.stringValue, L"second"); break;
        default: break;
        }
    }
}

TEST_F(ParamAccess, TableReadsStayInsideTheTable)
{
    Texmap* map = NewMap();
    Block(map)
        .Add(L"weights", TYPE_FLOAT_TAB, {hostsim::F(1), hostsim::F(2)})
        .Add(L"flags", TYPE_BOOL_TAB, std::vector<hostsim::Entry>{});
    // Index 2 of a two-entry table and index -1 both give None, as does any index into an empty
    // table. An empty table's count is 0, which differs from the -1 for no table.
    EXPECT_EQ(GetTabParamValueByName(map, L"weights", 2).kind, ParamValueKind::None);
    EXPECT_EQ(GetTabParamValueByName(map, L"weights", -1).kind, ParamValueKind::None);
    EXPECT_EQ(GetTabParamValueByName(map, L"flags", 0).kind, ParamValueKind::None);
    EXPECT_EQ(GetTabParamCount(map, L"flags"), 0);
    EXPECT_EQ(GetTabParamValueByName(map, L"weights", 1).floatValue, 2.0f);
    // No read reached the host outside a table's bounds, so the reader checks the index before
    // asking.
    for (const hostsim::ReadRecord& read : hostsim::Reads())
        EXPECT_FALSE(read.outsideTable) << "entry " << read.tabIndex;
}

TEST_F(ParamAccess, ReferenceReadTakesTheFirstReferenceTypedMatch)
{
    Texmap* map = NewMap();
    Texmap* child = NewMap();
    // The float "bump" is passed over because it is not a reference. The first reference "bump"
    // holds null, and the later one holding child is never reached.
    Block(map).Float(L"bump", 1.0f).Ref(L"bump", nullptr).Ref(L"bump", child);
    Block(map).Ref(L"mtl", child, TYPE_MTL).Ref(L"any", child, TYPE_REFTARG).Node(L"node", nullptr);
    EXPECT_EQ(GetRefParamByName(map, L"bump"), nullptr);  // the first reference holds nothing
    // The lookup is "MTL" in upper case, and TYPE_MTL and TYPE_REFTARG slots both count as
    // references.
    EXPECT_EQ(GetRefParamByName(map, L"MTL"), child);
    EXPECT_EQ(GetRefParamByName(map, L"any"), child);
    EXPECT_EQ(GetRefParamByName(map, L"node"), nullptr);
}

TEST_F(ParamAccess, BooleanReadAcceptsBoolAndIntegerOnly)
{
    Texmap* map = NewMap();
    // The second block's boolean "weight" is shadowed by the float of the same name in the first
    // block.
    Block(map).Bool(L"on", false).Int(L"count", 2, TYPE_INDEX).Float(L"weight", 1.0f);
    Block(map).Bool(L"weight", false);
    // Starts as true so that reading false from "on" is visible.
    bool value = true;
    EXPECT_TRUE(GetBoolParamByName(map, L"on", value));
    EXPECT_FALSE(value);
    // An index parameter holding 2 is accepted as a boolean and reads as true.
    EXPECT_TRUE(GetBoolParamByName(map, L"count", value));
    EXPECT_TRUE(value);
    value = false;
    EXPECT_FALSE(GetBoolParamByName(map, L"weight", value));  // the float shadows the later boolean
    EXPECT_FALSE(GetBoolParamByName(map, L"missing", value));
    EXPECT_FALSE(value);
}

TEST_F(ParamAccess, CollectedBooleanNamesAppendInWalkOrder)
{
    Texmap* map = NewMap();
    // Only single TYPE_BOOL slots with a name are collected. The int, the boolean table and the
    // unnamed boolean are left out.
    Block(map)
        .Bool(L"aOn", true)
        .Int(L"n", 1)
        .Add(L"tabOn", TYPE_BOOL_TAB, hostsim::I(1))
        .Add(nullptr, TYPE_BOOL, hostsim::I(1));
    Block(map).Bool(L"aOn", false).Bool(L"bOn", true);
    std::vector<std::wstring> names{L"kept"};
    CollectBoolParamNames(map, names);
    // New names are appended after what the vector already held, and the duplicate "aOn" from the
    // second block is kept.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"kept", L"aOn", L"aOn", L"bOn"}));
    std::vector<std::wstring> tabs;
    CollectBoolTabParamNames(map, tabs);
    EXPECT_EQ(tabs, std::vector<std::wstring>{L"tabOn"});
}

TEST_F(ParamAccess, FindsTheParametersThatHoldAMap)
{
    Texmap* owner = NewMap();
    Texmap* child = NewMap();
    Texmap* other = NewMap();
    Block(owner).Ref(L"diffuseMap", child).Ref(L"bumpMap", other).Ref(L"reflMap", child);
    Block(owner)
        .Add(L"empty", TYPE_TEXMAP_TAB, std::vector<hostsim::Entry>{})
        .Add(L"maps", TYPE_TEXMAP_TAB,
             {hostsim::R(other), hostsim::R(nullptr), hostsim::R(child), hostsim::R(other), hostsim::R(nullptr),
              hostsim::R(child)});
    // Every single map slot holding child is listed, in walk order. The slot holding other is not.
    EXPECT_EQ(FindTexmapParamNames(owner, child), (std::vector<std::wstring>{L"diffuseMap", L"reflMap"}));
    int entry = 99;
    // The table's first entry holding child is at index 2 (child appears again at index 5), and
    // the empty table before it is passed over.
    EXPECT_EQ(FindTexmapTabParam(owner, child, &entry), L"maps");
    EXPECT_EQ(entry, 2);
    EXPECT_EQ(FindTexmapTabParam(owner, NewMap(), &entry), L"");
    // A map held nowhere gives an empty name and sets the entry to -1.
    EXPECT_EQ(entry, -1);
    for (const hostsim::ReadRecord& read : hostsim::Reads())
        EXPECT_FALSE(read.outsideTable);
}

TEST_F(ParamAccess, NodeParameterIsSetOnlyWhenItHoldsANode)
{
    Texmap* map = NewMap();
    INode* sun = hostsim::Make<INode>();
    Block(map).Float(L"sun", 1.0f).Node(L"empty", nullptr).Node(L"target", sun);
    Block(map).Node(L"sun", sun);
    // The first match for "sun" is a float, so the later node slot holding sun is never consulted.
    EXPECT_FALSE(IsNodeParamSet(map, L"sun"));  // the first match is not a node parameter
    EXPECT_FALSE(IsNodeParamSet(map, L"empty"));
    // Only a node slot actually holding a node counts. The empty one does not, and "TARGET"
    // matches without regard to case.
    EXPECT_TRUE(IsNodeParamSet(map, L"TARGET"));
    EXPECT_FALSE(IsNodeParamSet(map, L"missing"));
}

TEST_F(ParamAccess, NullArgumentsGiveTheNotFoundAnswers)
{
    Texmap* map = NewMap();
    Block(map).Float(L"a", 1.0f);
    bool value = true;
    int entry = 5;
    EXPECT_EQ(GetParamValueByName(nullptr, L"a").kind, ParamValueKind::None);
    EXPECT_EQ(GetParamValueByName(map, nullptr).kind, ParamValueKind::None);
    EXPECT_EQ(GetTabParamValueByName(nullptr, L"a", 0).kind, ParamValueKind::None);
    EXPECT_EQ(GetTabParamCount(map, nullptr), -1);
    EXPECT_EQ(GetRefParamByName(nullptr, L"a"), nullptr);
    EXPECT_FALSE(GetBoolParamByName(nullptr, L"a", value));
    EXPECT_TRUE(FindTexmapParamNames(map, nullptr).empty());
    EXPECT_EQ(FindTexmapTabParam(nullptr, map, &entry), L"");
    // The entry is set to -1 even when the owner is null.
    EXPECT_EQ(entry, -1);
    EXPECT_FALSE(IsNodeParamSet(map, nullptr));
}

TEST_F(ParamAccess, HostFailuresPassToTheCaller)
{
    Texmap* map = NewMap();
    Block(map).Float(L"a", 1.0f);
    // Arms the simulator to throw from the host's GetValue. The reader must not swallow the
    // exception.
    hostsim::ThrowOn("GetValue");
    EXPECT_THROW(GetParamValueByName(map, L"a"), std::runtime_error);
    // The following read returns 1.0 normally.
    EXPECT_EQ(GetParamValueByName(map, L"a").floatValue, 1.0f);
}

}  // namespace
