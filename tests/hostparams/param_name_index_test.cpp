/*
 * Checks that every by-name parameter read made inside a ParamNameIndexScope returns exactly what
 * the plain walk over an object's parameter blocks returns. Answers turns each reader's result for
 * every query name, definition type and map into one text line. ExpectIndexedAnswersEqualTheWalk
 * builds those lines once without a scope and once inside one, and compares them line by line. It
 * then uses hostsim's record of definition reads to check that the scope walks the object once and
 * that a read after the scope walks it again. Objects come from hand-written cases and from 150
 * seeded random objects; further tests cover nested scopes and that nothing is kept after a scope
 * closes.
 */
#include "hostparams/param_name_index.h"

#include "hostparams/param_access.h"
#include "json/json_text.h"

#include <hostsim/hostsim.h>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace zv;

namespace {

using hostsim::Block;

// The names the objects below use, some in two cases, and names no object has.
const wchar_t* const kQueryNames[] = {L"amount", L"AMOUNT", L"Amount", L"mapOn",  L"MAPON",   L"maps",   L"Maps",
                                      L"color",  L"node",   L"Node",   L"source", L"SOURCE",  L"blends", L"",
                                      L"absent", L"amoun",  L"amountX"};
// A definition type for every kind of reader answer: the single kinds, the
// supported and unsupported tables, references, nodes and a code no reader reads.
const ParamType2 kTypes[] = {TYPE_FLOAT,      TYPE_PCNT_FRAC, TYPE_INT,       TYPE_BOOL,     TYPE_STRING,
                             TYPE_RGBA,       TYPE_POINT3,    TYPE_TEXMAP,    TYPE_MTL,      TYPE_REFTARG,
                             TYPE_INODE,      TYPE_FLOAT_TAB, TYPE_BOOL_TAB,  TYPE_INT_TAB,  TYPE_STRING_TAB,
                             TYPE_TEXMAP_TAB, TYPE_ANGLE_TAB, TYPE_PCNT_FRAC_TAB, 20};

// Converts to UTF-8 so wide answers can be joined into the narrow lines that gtest prints on a
// mismatch.
std::string Text(const std::wstring& text) { return ToUtf8(text); }

// Prints every field whatever the kind, so two answers match only when all fields agree, including
// fields the kind does not select.
std::string Describe(const ParamValue& v)
{
    std::ostringstream out;
    out << "kind " << static_cast<int>(v.kind) << " f " << v.floatValue << " i " << v.intValue << " b " << v.boolValue
        << " s " << Text(v.stringValue) << " c " << v.color.r << "," << v.color.g << "," << v.color.b << " p "
        << v.point.x << "," << v.point.y << "," << v.point.z << " percent " << v.isPercent;
    return out.str();
}

// Every answer of every reader about one object, as text, one line per reader
// and name: compared line by line, so a difference names its reader.
std::vector<std::string> Answers(Animatable* object, const std::vector<Texmap*>& maps)
{
    std::vector<std::string> lines;
    for (const wchar_t* name : kQueryNames) {
        const std::string n = "'" + Text(name) + "' ";
        lines.push_back(n + "value " + Describe(GetParamValueByName(object, name)));
        // Entries -1 to 3 cover a negative index and, because random tables hold at most 3
        // entries, always at least one index past the end.
        for (int entry = -1; entry <= 3; ++entry)
            lines.push_back(n + "entry " + std::to_string(entry) + " " +
                            Describe(GetTabParamValueByName(object, name, entry)));
        lines.push_back(n + "count " + std::to_string(GetTabParamCount(object, name)));
        // The reference is printed as an integer; both runs use the same objects, so equal lines
        // mean the same target was found.
        lines.push_back(n + "ref " + std::to_string(reinterpret_cast<uintptr_t>(GetRefParamByName(object, name))));
        // `on` starts true, so whatever the reader does or leaves undone to the out value on a
        // miss shows up identically, or not, in both runs.
        bool on = true;
        const bool found = GetBoolParamByName(object, name, on);
        lines.push_back(n + "bool " + std::to_string(found) + " " + std::to_string(on));
        lines.push_back(n + "node set " + std::to_string(IsNodeParamSet(object, name)));
        for (ParamType2 type : kTypes) {
            // Block and id are reset for each type, so a value left by the previous type's lookup
            // cannot carry over into this line.
            IParamBlock2* block = nullptr;
            ParamID id = 0;
            const bool defFound = FindParamDefByName(object, name, type, block, id);
            lines.push_back(n + "def of type " + std::to_string(type) + " " + std::to_string(defFound) + " " +
                            std::to_string(reinterpret_cast<uintptr_t>(block)) + " " + std::to_string(id));
        }
    }
    // The collected names are written in the order returned, so a change of order between the runs
    // also counts as a difference.
    std::vector<std::wstring> bools, boolTabs;
    CollectBoolParamNames(object, bools);
    CollectBoolTabParamNames(object, boolTabs);
    for (const std::wstring& name : bools)
        lines.push_back("bool name " + Text(name));
    for (const std::wstring& name : boolTabs)
        lines.push_back("bool table name " + Text(name));
    // The index is built in both runs, so its answers are compared against the same index built
    // from the plain walk.
    const TexmapParamIndex index = IndexTexmapParams(object);
    for (Texmap* map : maps) {
        const std::string m = "map " + std::to_string(reinterpret_cast<uintptr_t>(map)) + " ";
        for (const std::wstring& name : FindTexmapParamNames(object, map))
            lines.push_back(m + "held by " + Text(name));
        // Primed with 7, so a call that leaves the entry untouched gives the same visible value in
        // both runs.
        int entry = 7;
        const std::wstring table = FindTexmapTabParam(object, map, &entry);
        lines.push_back(m + "table " + Text(table) + " " + std::to_string(entry));
        for (const std::wstring& name : index.ParamNames(map))
            lines.push_back(m + "indexed held by " + Text(name));
        entry = 7;
        const std::wstring indexedTable = index.TabParam(map, &entry);
        lines.push_back(m + "indexed table " + Text(indexedTable) + " " + std::to_string(entry));
    }
    return lines;
}

// GetParamDefByIndex calls the stand-in recorded on the blocks of `object`.
size_t DefReadsOf(Animatable* object)
{
    // A set of this object's descriptors, so recorded reads of other objects' descriptors are not
    // counted; count() adds 0 or 1 per record.
    std::set<const ParamBlockDesc2*> descs;
    for (int i = 0; i < object->NumParamBlocks(); ++i)
        if (IParamBlock2* block = object->GetParamBlock(i))
            if (ParamBlockDesc2* desc = block->GetDesc())
                descs.insert(desc);
    size_t reads = 0;
    for (const hostsim::ParamDefRecord& record : hostsim::ParamDefReads())
        reads += descs.count(record.desc);
    return reads;
}

// The definitions one walk of `object` visits.
size_t DefsOf(Animatable* object)
{
    // Null blocks and blocks without a descriptor add nothing, matching what a walk can reach:
    // blocks of 3 and 2 definitions plus a null block give 5.
    size_t defs = 0;
    for (int i = 0; i < object->NumParamBlocks(); ++i)
        if (IParamBlock2* block = object->GetParamBlock(i))
            if (ParamBlockDesc2* desc = block->GetDesc())
                defs += static_cast<size_t>(desc->Count());
    return defs;
}

// Random objects from the stand-in's builders: a few blocks (some null, some
// without a descriptor), each with definitions named from a small set in
// varying case, unnamed ones among them, of every type, with tables of 0 to 3
// entries, refused reads and references to the maps.
class RandomObjects {
public:
    // The seed fixes the whole sequence, so a failing seed named in the label rebuilds the same
    // object.
    explicit RandomObjects(unsigned seed) : random_(seed) {}
    Mtl* Make(const std::vector<Texmap*>& maps, INode* node)
    {
        static const wchar_t* const names[] = {L"amount", L"Amount", L"AMOUNT", L"mapOn", L"MapOn", L"maps",
                                               L"color",  L"node",   L"source", L"Source", L"blends", L""};
        Mtl* object = hostsim::MakeClass<Mtl>(L"RandomMtl");
        // 0 to 3 blocks, so some random objects have no blocks at all.
        const int blocks = Pick(4);
        for (int b = 0; b < blocks; ++b) {
            // About one block slot in six becomes a null block.
            if (Pick(6) == 0) {
                hostsim::AddNullBlock(object);
                continue;
            }
            Block block(object);
            // 0 to 8 definitions per block.
            const int defs = Pick(9);
            for (int d = 0; d < defs; ++d) {
                // About one definition in eight gets a null name; the rest pick one of twelve
                // names, the empty name among them.
                const wchar_t* name = Pick(8) == 0 ? nullptr : names[Pick(sizeof names / sizeof names[0])];
                const ParamType2 type = kTypes[Pick(sizeof kTypes / sizeof kTypes[0])];
                const bool table = (type & TYPE_TAB) != 0;
                std::vector<hostsim::Entry> entries;
                // Tables get 0 to 3 entries, so empty tables occur; a single value always gets
                // exactly one entry.
                const int count = table ? Pick(4) : 1;
                for (int e = 0; e < count; ++e)
                    entries.push_back(Entry(type & ~TYPE_TAB, maps, node));
                block.Add(name, type, entries);
            }
            // The descriptor is removed only after the definitions are added, so the block holds
            // definitions that a reader can no longer see.
            if (Pick(6) == 0)
                hostsim::SetNullDesc(block.get());
        }
        return object;
    }

private:
    // n must be nonzero; every caller passes a fixed array size or maps.size(), which is 3 here.
    int Pick(size_t n) { return static_cast<int>(random_() % n); }
    hostsim::Entry Entry(ParamType2 baseType, const std::vector<Texmap*>& maps, INode* node)
    {
        // About one entry in eight is refused, whatever its type.
        if (Pick(8) == 0)
            return hostsim::Refused();
        // Values run from 0 to 12.375 in steps of 0.125, e.g. Pick gives 99, 99/8 = 12.375: every
        // value is exact in a float, so printed answers compare reliably.
        const float f = static_cast<float>(Pick(100)) / 8;
        switch (baseType) {
        // About one text in four is null.
        case TYPE_STRING: return hostsim::S(Pick(4) == 0 ? nullptr : L"text");
        case TYPE_RGBA: return hostsim::C(f, f / 2, 1);
        case TYPE_POINT3: return hostsim::P(f, 2, 3);
        case TYPE_TEXMAP:
        case TYPE_MTL:
        // maps[0] is null, so references may be null as well as point to either map.
        case TYPE_REFTARG: return hostsim::R(maps[Pick(maps.size())]);
        case TYPE_INODE: return hostsim::N(Pick(2) ? node : nullptr);
        case TYPE_INT:
        // Int and bool both take 0 to 2, so a bool entry can hold 2.
        case TYPE_BOOL: return hostsim::I(Pick(3));
        default: return hostsim::F(f);
        }
    }
    std::mt19937 random_;
};

class ParamNameIndexReads : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset clears hostsim's objects and records; the test body calls SetUp again before each
        // case so every object starts from a fresh host.
        hostsim::Reset();
        maps = {nullptr, hostsim::MakeClass<Texmap>(L"MapA"), hostsim::MakeClass<Texmap>(L"MapB")};
        node = hostsim::Make<INode>();
    }
    // Every answer read inside a scope of `object` equals the walk's, the scope
    // walks the object once, and the walk is back once the scope is closed.
    void ExpectIndexedAnswersEqualTheWalk(Mtl* object, const std::string& label)
    {
        // Computed before any scope exists, so these lines are the plain walk's answers.
        const std::vector<std::string> walked = Answers(object, maps);
        std::vector<std::string> indexed;
        size_t readsInScope = 0;
        {
            // Cleared before the scope opens, so readsInScope counts only reads made while the
            // scope lives.
            hostsim::ParamDefReads().clear();
            ParamNameIndexScope scope(object);
            indexed = Answers(object, maps);
            // Counted before the closing brace ends the scope, so a walk made when the scope
            // closes cannot be included.
            readsInScope = DefReadsOf(object);
        }
        ASSERT_EQ(indexed.size(), walked.size()) << label;
        for (size_t i = 0; i < walked.size(); ++i)
            EXPECT_EQ(indexed[i], walked[i]) << label;
        // Answers makes hundreds of reads; reading each definition exactly once means all of them
        // after the first walk came from the index.
        EXPECT_EQ(readsInScope, DefsOf(object)) << label << ": one walk inside the scope";
        hostsim::ParamDefReads().clear();
        // One read after the scope must read every definition again, proving the scope left no
        // index behind.
        GetParamValueByName(object, L"absent");
        EXPECT_EQ(DefReadsOf(object), DefsOf(object)) << label << ": a read after the scope walks again";
    }
    std::vector<Texmap*> maps;
    INode* node = nullptr;
};

struct ObjectCase {
    const char* what;
    std::function<void(Mtl*, const std::vector<Texmap*>& maps)> build;
};

TEST_F(ParamNameIndexReads, IndexedReadsEqualTheWalkForEveryReader)
{
    const ObjectCase cases[] = {
        {"map named amount before a float Amount in a later block",
         [](Mtl* o, const std::vector<Texmap*>& m) {
             Block(o).Ref(L"amount", m[1]);
             Block(o).Float(L"Amount", 0.5f);
         }},
        {"same name twice in one block, an unsupported type first",
         [](Mtl* o, const std::vector<Texmap*>&) {
             Block(o).Add(L"amount", 20, hostsim::I(1)).Add(L"AMOUNT", TYPE_INT, hostsim::I(4));
         }},
        {"names differing only in case in three blocks",
         [](Mtl* o, const std::vector<Texmap*>& m) {
             Block(o).Bool(L"mapOn", false);
             Block(o).Bool(L"MAPON", true);
             Block(o).Ref(L"Source", m[2], TYPE_MTL).Ref(L"source", m[1], TYPE_REFTARG);
         }},
        {"tables: unsupported first, then supported of the same name",
         [](Mtl* o, const std::vector<Texmap*>& m) {
             Block(o).Add(L"maps", TYPE_ANGLE_TAB, {hostsim::F(1), hostsim::F(2)});
             Block(o).Add(L"Maps", TYPE_FLOAT_TAB, {hostsim::F(3)}).Add(L"blends", TYPE_BOOL_TAB, std::vector<hostsim::Entry>());
             Block(o).Add(L"maps", TYPE_TEXMAP_TAB, {hostsim::R(m[2]), hostsim::R(m[1]), hostsim::R(m[2])});
         }},
        {"blocks without a descriptor and null blocks hide their names",
         [](Mtl* o, const std::vector<Texmap*>&) {
             hostsim::AddNullBlock(o);
             Block hidden(o);
             hidden.Float(L"amount", 9).Bool(L"mapOn", true);
             hostsim::SetNullDesc(hidden.get());
             Block(o).Int(L"Amount", 2);
         }},
        {"unnamed definitions are skipped",
         [](Mtl* o, const std::vector<Texmap*>&) {
             Block(o).Float(nullptr, 1).Bool(nullptr, true).Float(L"amount", 3).Add(nullptr, TYPE_BOOL_TAB, std::vector<hostsim::Entry>());
         }},
        {"node parameters, one set",
         [](Mtl* o, const std::vector<Texmap*>&) {
             Block(o).Node(L"node", nullptr).Node(L"Node", hostsim::Make<INode>());
         }},
        {"refused reads and a null text",
         [](Mtl* o, const std::vector<Texmap*>&) {
             Block(o).Add(L"color", TYPE_RGBA, hostsim::Refused()).Text(L"COLOR", nullptr);
         }},
        {"no blocks", [](Mtl*, const std::vector<Texmap*>&) {}},
    };
    // Each case builds a fresh object on a freshly reset host, so recorded reads and objects of
    // earlier cases cannot leak in.
    for (const ObjectCase& c : cases) {
        // TEST_F runs SetUp only once per test, so it is called again here for each case.
        SetUp();
        Mtl* object = hostsim::MakeClass<Mtl>(L"CaseMtl");
        c.build(object, maps);
        ExpectIndexedAnswersEqualTheWalk(object, c.what);
    }
    // 150 seeds give 150 different random objects.
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SetUp();
        RandomObjects random(seed);
        Mtl* object = random.Make(maps, node);
        ExpectIndexedAnswersEqualTheWalk(object, "random object, seed " + std::to_string(seed));
    }
}

TEST_F(ParamNameIndexReads, NestedScopesIndexEachObjectAndOthersWalk)
{
    Mtl* outer = hostsim::MakeClass<Mtl>(L"Outer");
    Block(outer).Float(L"amount", 1).Bool(L"mapOn", true);
    Mtl* inner = hostsim::MakeClass<Mtl>(L"Inner");
    Block(inner).Float(L"AMOUNT", 2);
    // The second block's name differs from the query "MAPON" only in case, and the later check
    // expects it to be found.
    Block(inner).Bool(L"mapon", false);
    Mtl* other = hostsim::MakeClass<Mtl>(L"Other");
    Block(other).Float(L"Amount", 3);

    // The outer scope stays open until the end of the test, across the inner scope's whole life.
    ParamNameIndexScope outerScope(outer);
    // "AMOUNT" finds "amount", so names are matched without regard to case.
    EXPECT_EQ(GetParamValueByName(outer, L"AMOUNT").floatValue, 1.0f) << "outer, before the inner scope";
    {
        ParamNameIndexScope innerScope(inner);
        EXPECT_EQ(GetParamValueByName(inner, L"amount").floatValue, 2.0f) << "inner, in its scope";
        EXPECT_EQ(GetParamValueByName(outer, L"amount").floatValue, 1.0f) << "outer, inside the inner scope";
        bool on = true;
        EXPECT_TRUE(GetBoolParamByName(inner, L"MAPON", on) && !on) << "inner switch, from the second block";
        EXPECT_EQ(GetParamValueByName(other, L"amount").floatValue, 3.0f) << "an object without a scope";
        // No read of inner happened before its scope, so the count since SetUp equals one walk.
        EXPECT_EQ(DefReadsOf(inner), DefsOf(inner)) << "inner walked once";
    }
    EXPECT_EQ(GetParamValueByName(inner, L"amount").floatValue, 2.0f) << "inner, after its scope";
    hostsim::ParamDefReads().clear();
    GetParamValueByName(inner, L"absent");
    // After the inner scope closes, a single read reads every definition of inner again.
    EXPECT_EQ(DefReadsOf(inner), DefsOf(inner)) << "inner walked again after its scope";
    EXPECT_EQ(GetParamValueByName(outer, L"mapOn").boolValue, true) << "outer, after the inner scope";
    // Zero reads after clearing show outer's index survived the inner scope's closing.
    EXPECT_EQ(DefReadsOf(outer), 0u) << "outer still read from its index";
    hostsim::ParamDefReads().clear();
    GetParamValueByName(other, L"absent");
    GetParamValueByName(other, L"absent");
    // Each of the two reads is a full walk, so the count is twice the definitions.
    EXPECT_EQ(DefReadsOf(other), 2 * DefsOf(other)) << "an object without a scope walks at every read";
}

TEST_F(ParamNameIndexReads, NothingIsKeptBeyondTheScope)
{
    Mtl* object = hostsim::MakeClass<Mtl>(L"Changing");
    Block first(object);
    first.Int(L"amount", 1);
    {
        ParamNameIndexScope scope(object);
        EXPECT_EQ(GetParamValueByName(object, L"amount").intValue, 1) << "first write";
        // The stored value is changed while the scope is open; the next read sees it, so values
        // are not kept in the index.
        first.last()[0].i = 2;
        EXPECT_EQ(GetParamValueByName(object, L"amount").intValue, 2) << "values are read afresh inside the scope";
    }
    // Between two writes the host may give the object another block.
    hostsim::AddNullBlock(object);
    Block(object).Float(L"blends", 0.5f);
    {
        ParamNameIndexScope scope(object);
        // A block added between scopes is seen, so each scope builds its index afresh.
        EXPECT_EQ(GetParamValueByName(object, L"blends").kind, ParamValueKind::Float) << "second write sees the block";
    }
    EXPECT_EQ(GetParamValueByName(nullptr, L"amount").kind, ParamValueKind::None) << "null object";
    ParamNameIndexScope nullScope(nullptr);
    // A scope opened for null is accepted, and a table count for null is -1 inside it.
    EXPECT_EQ(GetTabParamCount(nullptr, L"amount"), -1) << "null object inside a scope opened for null";
}

}  // namespace
