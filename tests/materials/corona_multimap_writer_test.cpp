/*
 * Checks what CollectCoronaMultiMapParams makes of a simulated CoronaMultiMap texmap: a list of
 * JSON members with a fixed order. Each test builds a map with hostsim, fills its parameter block
 * with tables and scalars, and compares the joined member text against expected lines. The tests
 * cover the member order, the item count measured against table lengths and a cap of 65536
 * entries, the form of frequency numbers under a comma-decimal global locale, and the outcome when
 * any single allocation fails.
 */
#include "alloc_failure.h"
#include "materials/corona_bitmap_color_writers.h"

#include "writer_test_support.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>
#include <vector>

using namespace zv;

namespace {

using namespace writertest;

// Adds nothing to WriterTest; every test below runs with its setup unchanged.
class CoronaMultiMapWriterTest : public WriterTest {};

// NaN and infinity feed both float item counts and frequency entries, and the writer must never
// print them as numbers.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
// The randomize_by member when no randomize parameter is set, with every flag false. It is the
// second expected member whenever a case sets only items and tables.
const char kNoneRandomized[] =
    R"("randomize_by":{"primitive":false,"sub_primitive":false,"polygon":false,"mesh_element":false,)"
    R"("instance":false,"material_gbuffer":false,"object_gbuffer":false,"material_name":false,)"
    R"("face_material_id":false,"decal":false,"tile_id":false})";

// The tables hold four entries but items is 3, so each array keeps only the first three. Block
// parameters with no counterpart, such as sub_primitive or polygon, are written false.
TEST_F(CoronaMultiMapWriterTest, EveryMemberInOrderAndArraysSizedByTheItemCount)
{
    Texmap* map = hostsim::MakeClass<Texmap>(L"CoronaMultiMap");
    hostsim::Block(map)
        .Add(L"texmapsOn", TYPE_BOOL_TAB, {hostsim::I(1), hostsim::I(0), hostsim::I(1), hostsim::I(1)})
        .Add(L"frequency", TYPE_FLOAT_TAB, {hostsim::F(1), hostsim::F(0.5f), hostsim::F(2.25f), hostsim::F(9)})
        .Add(L"colors", TYPE_RGBA_TAB,
             {hostsim::C(1, 0, 0), hostsim::C(0, 1, 0), hostsim::C(0, 0, 0.5f), hostsim::C(1, 1, 1)})
        .Bool(L"randomizeTileId", true)
        .Bool(L"randomizeDecal", false)
        .Int(L"randomizeMaterialId", 1)  // not a boolean: false
        .Bool(L"randomizeMaterialName", true)
        .Bool(L"randomizeInstance", true)
        .Bool(L"randomizePrimitive", true)
        .Int(L"additionalOutputs", 2)
        .Float(L"blurMultiplier", 1.5f)
        .Float(L"gammaRandom", 0.3f)
        .Float(L"saturationRandom", 0.2f)
        .Float(L"hueRandom", 0.1f)
        .Int(L"seed", 9)
        .Float(L"mixAmount", 0.75f)
        .Int(L"items", 3);
    // The expected order is fixed by the writer and is not the order in which the block was
    // filled. Frequency uses six decimals while the scalar floats use their shortest form.
    EXPECT_EQ(Text(CollectCoronaMultiMapParams(map)),
              Lines({R"("item_count":3)", R"("mix_amount":0.75)", R"("seed":9)", R"("hue_random":0.1)",
                     R"("saturation_random":0.2)", R"("gamma_random":0.3)", R"("blur_multiplier":1.5)",
                     R"("additional_outputs":2)",
                     R"("randomize_by":{"primitive":true,"sub_primitive":false,"polygon":false,"mesh_element":false,)"
                     R"("instance":true,"material_gbuffer":false,"object_gbuffer":false,"material_name":true,)"
                     R"("face_material_id":false,"decal":false,"tile_id":true})",
                     R"("colors":[[1,0,0],[0,1,0],[0,0,0.5]])", R"("frequency":[1.000000,0.500000,2.250000])",
                     R"("map_enabled":[true,false,true])"}));
}

// Selects which tables a case adds: texmapsOn, frequency and colors of three, two and one entries;
// two entries each; or no tables at all.
enum class Tables { OneTwoThree, TwoEach, None };

struct ItemsCase {
    const char* what;
    // The parameter type of items, so a float count can be tested for truncation, NaN and range.
    ParamType2 itemsType;
    hostsim::Entry items;
    // The expected item_count member, which keeps the raw count even when the arrays are capped.
    const char* itemCount;
    std::string arrays;  // the members after "randomize_by"
    Tables tables = Tables::OneTwoThree;
};

// The three arrays of `count` items whose first entries are given; every
// entry after them is its table's default.
std::string DefaultsAfter(int count, std::vector<std::string> colors, std::vector<std::string> frequencies,
                          std::vector<std::string> enabled)
{
    // Pads or cuts the given entries to count with the fallback, then joins them. For example,
    // count 3 with colors {"[1,0,0]"} gives "colors":[[1,0,0],null,null].
    const auto array = [count](const char* key, std::vector<std::string> entries, const char* fallback) {
        entries.resize(static_cast<size_t>(count), fallback);
        std::string text = std::string("\"") + key + "\":[";
        for (size_t i = 0; i < entries.size(); ++i)
            text += (i ? "," : "") + entries[i];
        return text + "]\n";
    };
    // The defaults per table are null for colors, 1.0 for frequency and false for map_enabled.
    return array("colors", colors, "null") + array("frequency", frequencies, "1.0") +
           array("map_enabled", enabled, "false");
}

// Tables of one, two and three entries, or of two each, or none; the arrays
// hold one entry per item, and entries past a table's end take its default.
TEST_F(CoronaMultiMapWriterTest, TheItemCountAgainstTheTables)
{
    // Three items against tables of one, two and three entries: only texmapsOn covers every item,
    // and the other tables fall back to their defaults.
    const std::string three = Lines({R"("colors":[[1,0,0],null,null])", R"("frequency":[2.000000,0.500000,1.0])",
                                     R"("map_enabled":[true,false,true])"});
    // The arrays expected at the 65536 cap with the OneTwoThree tables; any count at or above the
    // cap gives these same arrays.
    const std::string faceIdLimit =
        DefaultsAfter(65536, {"[1,0,0]"}, {"2.000000", "0.500000"}, {"true", "false", "true"});
    // A count of zero, a negative count, NaN or 1e30 gives no arrays. Only 1e30 and NaN also turn
    // item_count into 0. A float count of 2.9 truncates to 2, and 65537 or 2e9 keep their
    // item_count while the arrays stop at 65536.
    const ItemsCase cases[] = {
        {"no items: no arrays", TYPE_INT, hostsim::I(0), R"("item_count":0)", ""},
        {"negative: no arrays", TYPE_INT, hostsim::I(-2), R"("item_count":-2)", ""},
        {"one item", TYPE_INT, hostsim::I(1), R"("item_count":1)",
         Lines({R"("colors":[[1,0,0]])", R"("frequency":[2.000000])", R"("map_enabled":[true])"})},
        {"as many as the longest table", TYPE_INT, hostsim::I(3), R"("item_count":3)", three},
        {"more than the longest table: defaults past every table", TYPE_INT, hostsim::I(5), R"("item_count":5)",
         Lines({R"("colors":[[1,0,0],null,null,null,null])", R"("frequency":[2.000000,0.500000,1.0,1.0,1.0])",
                R"("map_enabled":[true,false,true,false,false])"})},
        {"three items, tables of two", TYPE_INT, hostsim::I(3), R"("item_count":3)",
         Lines({R"("colors":[[1,0,0],[0,0,1],null])", R"("frequency":[2.000000,0.500000,1.0])",
                R"("map_enabled":[true,true,false])"}),
         Tables::TwoEach},
        {"a float count truncated", TYPE_FLOAT, hostsim::F(2.9f), R"("item_count":2)",
         Lines({R"("colors":[[1,0,0],null])", R"("frequency":[2.000000,0.500000])", R"("map_enabled":[true,false])"})},
        {"a float count truncated, no tables", TYPE_FLOAT, hostsim::F(2.9f), R"("item_count":2)",
         Lines({R"("colors":[null,null])", R"("frequency":[1.0,1.0])", R"("map_enabled":[false,false])"}),
         Tables::None},
        {"NaN counts as no items", TYPE_FLOAT, hostsim::F(kNaN), R"("item_count":0)", ""},
        {"as many items as face material ids", TYPE_INT, hostsim::I(65536), R"("item_count":65536)", faceIdLimit},
        {"one more: the arrays stop at the face material ids", TYPE_INT, hostsim::I(65537), R"("item_count":65537)",
         faceIdLimit},
        {"a huge count: the arrays stop at the face material ids", TYPE_FLOAT, hostsim::F(2e9f),
         R"("item_count":2000000000)", faceIdLimit},
        {"a huge count without tables", TYPE_INT, hostsim::I(INT32_MAX), R"("item_count":2147483647)",
         DefaultsAfter(65536, {}, {}, {}), Tables::None},
        {"an out-of-range count counts as no items", TYPE_FLOAT, hostsim::F(1e30f), R"("item_count":0)", ""},
    };
    for (const ItemsCase& c : cases) {
        // Clears the previous case's objects and read records, so the read checks below see only
        // this case.
        hostsim::Reset();
        Texmap* map = hostsim::MakeClass<Texmap>(L"CoronaMultiMap");
        hostsim::Block block(map);
        // With Tables::None no table exists at all, so every entry must come from the defaults.
        if (c.tables == Tables::OneTwoThree) {
            block.Add(L"texmapsOn", TYPE_BOOL_TAB, {hostsim::I(1), hostsim::I(0), hostsim::I(1)})
                .Add(L"frequency", TYPE_FLOAT_TAB, {hostsim::F(2), hostsim::F(0.5f)})
                .Add(L"colors", TYPE_RGBA_TAB, {hostsim::C(1, 0, 0)});
        } else if (c.tables == Tables::TwoEach) {
            block.Add(L"texmapsOn", TYPE_BOOL_TAB, {hostsim::I(1), hostsim::I(1)})
                .Add(L"frequency", TYPE_FLOAT_TAB, {hostsim::F(2), hostsim::F(0.5f)})
                .Add(L"colors", TYPE_RGBA_TAB, {hostsim::C(1, 0, 0), hostsim::C(0, 0, 1)});
        }
        // Items is added after the tables, so the writer cannot depend on the block's order.
        block.Add(L"items", c.itemsType, c.items);
        const JsonMemberList members = CollectCoronaMultiMapParams(map);
        EXPECT_EQ(Text(members), Lines({c.itemCount, kNoneRandomized}) + c.arrays) << c.what;
        // Even with 65536 items the reads stay under 40, so entries past a table's end are filled
        // in without a block read each.
        EXPECT_LT(hostsim::Reads().size(), 40u) << c.what;
        // No read may index past a table's end, even when items is far larger than every table.
        for (const hostsim::ReadRecord& read : hostsim::Reads())
            EXPECT_FALSE(read.outsideTable) << c.what;
        // The members go into the node's object: each must parse, arrays as long as each other.
        std::string object = "{";
        for (std::wstring_view member : members)
            object += (object.size() > 1 ? "," : "") + ToUtf8(member);
        // With exceptions off, a parse error gives a discarded value rather than throwing, so the
        // ASSERT below reports the case by name.
        const nlohmann::json parsed = nlohmann::json::parse(object + "}", nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << c.what;
        // Arrays appear only for a positive count; then all three must match in length.
        if (parsed.contains("colors")) {
            EXPECT_EQ(parsed["frequency"].size(), parsed["colors"].size()) << c.what;
            EXPECT_EQ(parsed["map_enabled"].size(), parsed["colors"].size()) << c.what;
        }
    }
}

// No tables at all: every entry is its table's default, one per item.
TEST_F(CoronaMultiMapWriterTest, WithoutTablesTheArraysHoldTheDefaults)
{
    Texmap* map = hostsim::MakeClass<Texmap>(L"CoronaMultiMap");
    // Only items is set, so each of the two entries takes its table's default.
    hostsim::Block(map).Int(L"items", 2);
    EXPECT_EQ(Text(CollectCoronaMultiMapParams(map)),
              Lines({R"("item_count":2)", kNoneRandomized, R"("colors":[null,null])", R"("frequency":[1.0,1.0])",
                     R"("map_enabled":[false,false])"}));
}

// A process locale with a decimal comma and digit grouping.
struct CommaDecimal : std::numpunct<wchar_t> {
    // The comma decimal point would turn 0.5 into 0,5 if the writer formatted numbers through the
    // global locale.
    wchar_t do_decimal_point() const override { return L','; }
    wchar_t do_thousands_sep() const override { return L'.'; }
    // Groups digits by threes with the dot separator, so 1234567 would become 1.234.567 under this
    // locale.
    std::string do_grouping() const override { return "\3"; }
};

// Installs a global locale for the life of the scope.
class GlobalLocaleScope {
public:
    // std::locale::global returns the locale it replaced, which is kept so the destructor can
    // restore it.
    explicit GlobalLocaleScope(const std::locale& locale) : previous_(std::locale::global(locale)) {}
    ~GlobalLocaleScope() { std::locale::global(previous_); }

private:
    std::locale previous_;
};

struct FrequencyCase {
    const char* what;
    ParamType2 type;
    hostsim::Entry entry;
    // The expected single entry of the frequency array.
    const char* text;
};

TEST_F(CoronaMultiMapWriterTest, FrequencyForms)
{
    // Float and percent tables print fixed with six decimals, and non-finite values print as null.
    // Integer tables print plain decimal with no grouping. Boolean and string tables fall back to
    // the 1.0 default.
    const FrequencyCase cases[] = {
        {"one", TYPE_FLOAT_TAB, hostsim::F(1), "1.000000"},
        {"fixed notation, six decimals", TYPE_FLOAT_TAB, hostsim::F(1234567.0f), "1234567.000000"},
        {"below the sixth decimal", TYPE_FLOAT_TAB, hostsim::F(1e-7f), "0.000000"},
        {"negative", TYPE_FLOAT_TAB, hostsim::F(-0.125f), "-0.125000"},
        {"a percent table is a float", TYPE_PCNT_FRAC_TAB, hostsim::F(0.5f), "0.500000"},
        {"NaN", TYPE_FLOAT_TAB, hostsim::F(kNaN), "null"},
        {"infinity", TYPE_FLOAT_TAB, hostsim::F(kInf), "null"},
        {"minus infinity", TYPE_FLOAT_TAB, hostsim::F(-kInf), "null"},
        {"an integer in decimal", TYPE_INT_TAB, hostsim::I(-1234567), "-1234567"},
        {"a boolean takes the default", TYPE_BOOL_TAB, hostsim::I(1), "1.0"},
        {"a text takes the default", TYPE_STRING_TAB, hostsim::S(L"2"), "1.0"},
    };
    // Installed once for the whole loop; the std::locale takes ownership of the new facet. Every
    // expected text uses a dot and no grouping.
    const GlobalLocaleScope commaDecimal(std::locale(std::locale::classic(), new CommaDecimal));
    for (const FrequencyCase& c : cases) {
        hostsim::Reset();
        Texmap* map = hostsim::MakeClass<Texmap>(L"CoronaMultiMap");
        hostsim::Block(map).Add(L"frequency", c.type, c.entry).Int(L"items", 1);
        const JsonMemberList members = CollectCoronaMultiMapParams(map);
        // One item gives five members: item_count, randomize_by, colors, frequency, map_enabled.
        // That puts frequency at index 3.
        ASSERT_EQ(members.size(), 5u) << c.what;
        EXPECT_EQ(ToUtf8(members[3]), std::string(R"("frequency":[)") + c.text + "]") << c.what;
    }
}

// With each allocation failing in turn a frequency is written whole or the
// writer throws: never a cut number.
TEST_F(CoronaMultiMapWriterTest, AFrequencyIsWholeOrAFailure)
{
    Texmap* map = hostsim::MakeClass<Texmap>(L"CoronaMultiMap");
    hostsim::Block(map).Add(L"frequency", TYPE_FLOAT_TAB, hostsim::F(1234567.0f)).Int(L"items", 1);
    JsonMemberList members;
    // The first callback empties members before each run, so a result left over from an earlier
    // run cannot pass the check.
    const std::uint64_t failed = allocfail::EachAllocationFailing(
        [&] { members = JsonMemberList(); }, [&] { members = CollectCoronaMultiMapParams(map); },
        [&](std::uint64_t k, bool threw) {
            const std::string at = "allocation " + std::to_string(k) + " failing";
            // A throw is an accepted outcome; only a result that came back is inspected.
            if (threw)
                return;
            ASSERT_EQ(members.size(), 5u) << at;
            // A returned result must carry the full number, never a truncated one.
            EXPECT_EQ(ToUtf8(members[3]), R"("frequency":[1234567.000000])") << at;
        });
    // The run counts only if at least one allocation was actually made to fail.
    EXPECT_GT(failed, 0u) << "allocations were failed";
}

}  // namespace
