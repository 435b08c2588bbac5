/*
 * Checks that CollectClassParams routes the host's mixed-case names for the Corona bitmap, colour,
 * mapping randomizer and multi-map classes to their writers. It builds one map per case and
 * compares the map's full text output.
 */
#include "materials/corona_bitmap_color_writers.h"

#include "materials/class_dispatch.h"
#include "writer_test_support.h"

using namespace zv;

namespace {

using namespace writertest;

class CoronaBitmapColorDispatchTest : public WriterTest {};

// One map to build: its class name, the parameters it holds, and the whole expected output as
// newline-ended lines.
struct DispatchCase {
    const wchar_t* className;
    std::vector<ParamCase> params;
    std::string expected;
};

// The class names as the host gives them reach these writers.
TEST_F(CoronaBitmapColorDispatchTest, EachClassReachesItsWriter)
{
    // CoronaMultiMap with zero items still writes a randomize_by object with every flag false,
    // though none of those flags is among its parameters.
    const DispatchCase cases[] = {
        {L"CoronaBitmap",
         {Str(L"filename", L"C:\\t\\a.png", nullptr)},
         Lines({R"("filepath":"a.png")", R"("filepath_abs":"C:\\t\\a.png")"})},
        {L"CoronaColor",
         {Int(L"method", 3, nullptr), Str(L"hexColor", L"#FFFFFF", nullptr)},
         Lines({R"("color":[1,1,1])"})},
        {L"CoronaMappingRandomizer",
         {Int(L"seed", 5, nullptr), Int(L"tiling_count", 2, nullptr)},
         Lines({R"("seed":5)", R"("tiling_count":2)"})},
        {L"CoronaMultiMap",
         {Int(L"items", 0, nullptr)},
         Lines({R"("item_count":0)",
                R"("randomize_by":{"primitive":false,"sub_primitive":false,"polygon":false,"mesh_element":false,)"
                R"("instance":false,"material_gbuffer":false,"object_gbuffer":false,"material_name":false,)"
                R"("face_material_id":false,"decal":false,"tile_id":false})"})},
    };
    for (const DispatchCase& c : cases) {
        hostsim::Reset();
        Texmap* map = MakeObject<Texmap>(c.className, c.params);
        EXPECT_EQ(Text(CollectClassParams(map)), c.expected) << ToUtf8(c.className);
    }
}

}  // namespace
