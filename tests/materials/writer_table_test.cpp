/*
 * Checks the generic row table the writers build on. WriteParamRows turns each ParamRow into at
 * most one member, in table order, and AppendParamRows adds the same output after an existing
 * member list. The rows cover how each row kind treats missing parameters, null references and
 * value types.
 */
#include "materials/writer_table.h"

#include "writer_test_support.h"

using namespace zv;

namespace {

using writertest::Lines;
using writertest::Text;
using writertest::WriterTest;

class WriterTableTest : public WriterTest {};

TEST_F(WriterTableTest, RowsWriteInTableOrderAndKeepRepeatedKeys)
{
    Texmap* map = hostsim::MakeClass<Texmap>(L"AnyMap");
    Texmap* child = hostsim::MakeClass<Texmap>(L"Child");
    INode* node = hostsim::Make<INode>();
    hostsim::Block(map)
        .Float(L"plainFraction", 0.5f)
        .Float(L"pctFraction", 0.5f, TYPE_PCNT_FRAC)
        .Int(L"count", 7)
        .Ref(L"slotFull", child)
        .Ref(L"slotEmpty", nullptr)
        .Node(L"nodeFull", node)
        .Add(L"nodeEmpty", TYPE_INODE, hostsim::N(nullptr))
        .Float(L"second", 2.0f);

    // Expected per kind: Plain and Times100 write nothing for a missing name. Percent scales only
    // the TYPE_PCNT_FRAC value (pct 50, then pct 0.5), while Times100 scales either float to 50
    // and writes nothing for the int. FirstOf takes the first present name, and RefPresent writes
    // true for a set reference and nothing otherwise. NodeSet always writes, giving false for
    // null, missing or non-node. Repeated keys are all kept.
    static const ParamRow rows[] = {
        Plain(L"count", L"n"),
        Plain(L"missing", L"absent"),
        Percent(L"pctFraction", L"pct"),
        Percent(L"plainFraction", L"pct"),
        Times100(L"plainFraction", L"x100"),
        Times100(L"pctFraction", L"x100"),
        Times100(L"count", L"x100_int"),
        Times100(L"missing", L"x100_missing"),
        FirstOf(L"missing", L"second", L"first_of"),
        FirstOf(L"count", L"second", L"first_of"),
        FirstOf(L"missing", L"alsoMissing", L"first_of_none"),
        RefPresent(L"slotFull", L"has_full"),
        RefPresent(L"slotEmpty", L"has_empty"),
        RefPresent(L"missing", L"has_missing"),
        NodeSet(L"nodeFull", L"node_full"),
        NodeSet(L"nodeEmpty", L"node_empty"),
        NodeSet(L"missing", L"node_missing"),
        NodeSet(L"count", L"node_other_type"),
        Constant(L"fixed", L"3"),
    };
    EXPECT_EQ(Text(WriteParamRows(map, rows)),
              Lines({R"("n":7)", R"("pct":50)", R"("pct":0.5)", R"("x100":50)", R"("x100":50)", R"("first_of":2)",
                     R"("first_of":7)", R"("has_full":true)", R"("node_full":true)", R"("node_empty":false)",
                     R"("node_missing":false)", R"("node_other_type":false)", R"("fixed":3)"}));
}

TEST_F(WriterTableTest, SegmentsAppendToWhatIsThere)
{
    Texmap* map = hostsim::MakeClass<Texmap>(L"AnyMap");
    hostsim::Block(map).Float(L"a", 1.0f);
    static const ParamRow rows[] = {Plain(L"a", L"a")};
    JsonMemberList members{L"\"before\":0"};
    // The existing member stays first and the row's output follows it.
    AppendParamRows(members, map, rows);
    EXPECT_EQ(Text(members), Lines({R"("before":0)", R"("a":1)"}));
}

}  // namespace
