/*
 * Tests CollectCoronaColorParams, which writes one color member chosen by the method parameter and
 * then the multiplier. Method 1 takes colorHdr, which must be a point. Method 3 decodes the six
 * hex digits of hexColor: colour space 0 or 2 leaves the values linear, while 1, missing or NaN
 * applies the sRGB curve. Any other method, including a missing or unreadable one, takes the plain
 * color. When the chosen source is absent or of another type, no color line is written.
 */
#include "materials/corona_bitmap_color_writers.h"

#include "writer_test_support.h"

#include <limits>

using namespace zv;

namespace {

using namespace writertest;

class CoronaColorWriterTest : public WriterTest {};

// Used to check that a NaN method or colour space falls back to a default instead of being
// truncated.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct HexCase {
    const char* what;
    const wchar_t* text;
    bool linear;        // colour space 0; otherwise 1 (sRGB)
    const char* color;  // null: no colour member
};

TEST_F(CoronaColorWriterTest, HexadecimalTextGivesTheColour)
{
    // Each pair of digits is one channel divided by 255, so 80 gives 128/255 = 0.501961, and the
    // sRGB decode turns that into ((0.501961 + 0.055) / 1.055)^2.4 = 0.215861. In F-0G0Z the pairs
    // are F-, 0G and 0Z: F- reads as 15, giving 0.0588235, and the other two read as 0. At the
    // knee, 0A is 10/255 = 0.0392, divided by 12.92 to give 0.00303527, while 0B goes through the
    // power curve.
    const HexCase cases[] = {
        {"sRGB decoded", L"#FF8000", false, R"("color":[1,0.215861,0])"},
        {"linear", L"#FF8000", true, R"("color":[1,0.501961,0])"},
        {"without the number sign", L"FF8000", true, R"("color":[1,0.501961,0])"},
        {"lower case, digits after the sixth ignored", L"#ff8000AA", true, R"("color":[1,0.501961,0])"},
        {"invalid digits give 0 for their channel", L"#GG80ZZ", true, R"("color":[0,0.501961,0])"},
        {"a channel stops at its first non-digit", L"F-0G0Z", true, R"("color":[0.0588235,0,0])"},
        {"a blank and a sign are read as the C library reads them", L" F-1+A", true,
         R"("color":[0.0588235,-0.00392157,0.0392157])"},
        {"sRGB at the knee: 0A on the linear side, 0B on the curve", L"0A0B10", false,
         R"("color":[0.00303527,0.00334654,0.00518152])"},
        {"too short", L"#FF80", false, nullptr},
        {"six characters with the number sign is too short", L"#FF800", false, nullptr},
        {"empty", L"", false, nullptr},
    };
    for (const HexCase& c : cases) {
        hostsim::Reset();
        Texmap* map = hostsim::MakeClass<Texmap>(L"CoronaColor");
        hostsim::Block(map)
            .Float(L"multiplier", 2.5f)
            .Int(L"colorSpace", c.linear ? 0 : 1)
            .Text(L"hexColor", c.text)
            .Int(L"method", 3);
        // The multiplier is its own member after the colour and is never folded into it: FF with
        // multiplier 2.5 still writes 1.
        const std::string expected = (c.color ? Lines({c.color}) : "") + Lines({R"("multiplier":2.5)"});
        EXPECT_EQ(Text(CollectCoronaColorParams(map)), expected) << c.what;
    }
}

struct MethodCase {
    const char* what;
    std::vector<ParamCase> params;
    std::string expected;
};

TEST_F(CoronaColorWriterTest, TheMethodChoosesWhereTheColourComesFrom)
{
    // Each map also holds a plain colour, an HDR colour and a hex text, so that
    // only the chosen source can be the one written.
    const std::vector<ParamCase> sources = {
        Rgb(L"color", 0.1f, 0.2f, 0.3f, nullptr),
        Pt(L"colorHdr", 2.5f, 1, 0.5f, nullptr),
        Str(L"hexColor", L"#FF8000", nullptr),
        Fl(L"multiplier", 3, nullptr),
    };
    // Expected outputs per source. srgb and linear decode the same #FF8000 text and differ only in
    // the green channel.
    const std::string plain = Lines({R"("color":[0.1,0.2,0.3])", R"("multiplier":3)"});
    const std::string hdr = Lines({R"("color":[2.5,1,0.5])", R"("multiplier":3)"});
    const std::string srgb = Lines({R"("color":[1,0.215861,0])", R"("multiplier":3)"});
    const std::string linear = Lines({R"("color":[1,0.501961,0])", R"("multiplier":3)"});
    const MethodCase cases[] = {
        {"no method: plain colour", {}, plain},
        {"method 0", {Int(L"method", 0, nullptr)}, plain},
        {"method 2", {Int(L"method", 2, nullptr)}, plain},
        {"method 1: HDR colour unchanged", {Int(L"method", 1, nullptr)}, hdr},
        {"method 3: hex text, colour space missing means sRGB", {Int(L"method", 3, nullptr)}, srgb},
        {"float method truncated toward zero", {Fl(L"method", 3.9f, nullptr)}, srgb},
        {"NaN method falls back to 0", {Fl(L"method", kNaN, nullptr)}, plain},
        {"out-of-range method falls back to 0", {Fl(L"method", 1e10f, nullptr)}, plain},
        {"boolean method falls back to 0", {Bool(L"method", true, nullptr)}, plain},
        {"float colour space truncated: 0.9 is linear",
         {Int(L"method", 3, nullptr), Fl(L"colorSpace", 0.9f, nullptr)},
         linear},
        {"NaN colour space falls back to sRGB", {Int(L"method", 3, nullptr), Fl(L"colorSpace", kNaN, nullptr)}, srgb},
        {"colour space 2 is not decoded", {Int(L"method", 3, nullptr), Int(L"colorSpace", 2, nullptr)}, linear},
    };
    for (const MethodCase& c : cases) {
        std::vector<ParamCase> params = sources;
        params.insert(params.end(), c.params.begin(), c.params.end());
        EXPECT_EQ(Text(CollectCoronaColorParams(MakeObject<Texmap>(L"CoronaColor", params))), c.expected) << c.what;
    }
}

TEST_F(CoronaColorWriterTest, MissingSourcesWriteNoColour)
{
    // These maps set no multiplier, so an empty result also shows that no color line was written.
    const MethodCase cases[] = {
        {"method 1 with a colour, not a point", {Int(L"method", 1, nullptr), Rgb(L"colorHdr", 1, 1, 1, nullptr)}, ""},
        {"method 3 with a hex value that is not text",
         {Int(L"method", 3, nullptr), Int(L"hexColor", 255, nullptr)},
         ""},
        {"nothing at all", {}, ""},
    };
    for (const MethodCase& c : cases)
        EXPECT_EQ(Text(CollectCoronaColorParams(MakeObject<Texmap>(L"CoronaColor", c.params))), c.expected) << c.what;
}

}  // namespace
