/*
 * Tests CollectCoronaBitmapParams, which first writes members computed from the file name, UVW
 * scale, offset, channel and W angle, then copies a fixed set of parameters under new keys. The
 * file name gives filepath, the part after the last slash or backslash, and filepath_abs, the full
 * text. A missing or non-text name writes only an empty filepath. Computed members need their
 * parameter in the expected type, otherwise they are left out.
 */
#include "materials/corona_bitmap_color_writers.h"

#include "writer_test_support.h"

using namespace zv;

namespace {

using namespace writertest;

class CoronaBitmapWriterTest : public WriterTest {};

// Every copied row, with values that tell them apart; they follow the computed members.
const std::vector<ParamCase> kCopiedRows = {
    Int(L"colorSpace", 1, R"("color_space":1)"),         Fl(L"gamma", 2.2f, R"("gamma":2.2)"),
    Fl(L"outputAmount", 1.5f, R"("output_amount":1.5)"), Int(L"tilingU", 1, R"("tiling_mode_u":1)"),
    Int(L"tilingV", 2, R"("tiling_mode_v":2)"),          Int(L"filterType", 3, R"("filter_type":3)"),
    Bool(L"clippingOn", true, R"("crop_enabled":true)"), Int(L"clippingMode", 4, R"("crop_mode":4)"),
    Fl(L"clippingU", 0.1f, R"("crop_u":0.1)"),           Fl(L"clippingV", 0.2f, R"("crop_v":0.2)"),
    Fl(L"clippingWidth", 0.3f, R"("crop_w":0.3)"),       Fl(L"clippingHeight", 0.4f, R"("crop_h":0.4)"),
};

struct BitmapCase {
    const char* what;
    std::vector<ParamCase> params;  // their member texts are not used: `expected` holds the whole list
    std::string expected;
};

TEST_F(CoronaBitmapWriterTest, FileScaleOffsetAndAngleAreComputed)
{
    // Worked numbers: uvwScale (2,3,1) gives tiling_u 2 and tiling_v 3, and with real-world scale
    // on the same values repeat as real_world_width_mm and real_world_height_mm. The z parts of
    // scale and offset are never written. wAngle is read in radians and written in degrees:
    // 1.5707964 gives 90, -3.1415927 gives -180. real_world_scale is written only next to a
    // point-typed uvwScale, which is why the true flag in the no-file case writes nothing.
    const BitmapCase cases[] = {
        {"real-world scale on",
         {Str(L"filename", L"D:\\maps\\wood.jpg", nullptr),
          Bool(L"realWorldScale", true, nullptr),
          Pt(L"uvwScale", 2, 3, 1, nullptr),
          Pt(L"uvwOffset", 0.25f, -0.5f, 9, nullptr),
          Int(L"uvwChannel", 2, nullptr),
          {L"wAngle", TYPE_ANGLE, hostsim::F(1.5707964f), nullptr}},
         Lines({R"("filepath":"wood.jpg")", R"("filepath_abs":"D:\\maps\\wood.jpg")", R"("tiling_u":2)",
                R"("tiling_v":3)", R"("real_world_scale":true)", R"("real_world_width_mm":2)",
                R"("real_world_height_mm":3)", R"("offset_u":0.25)", R"("offset_v":-0.5)", R"("uvw_channel":2)",
                R"("rotate_w":90)"})},
        {"real-world scale off, forward slashes",
         {Str(L"filename", L"textures/wood.jpg", nullptr), Bool(L"realWorldScale", false, nullptr),
          Pt(L"uvwScale", 4, 5, 1, nullptr), Fl(L"wAngle", -3.1415927f, nullptr)},
         Lines({R"("filepath":"wood.jpg")", R"("filepath_abs":"textures/wood.jpg")", R"("tiling_u":4)",
                R"("tiling_v":5)", R"("real_world_scale":false)", R"("rotate_w":-180)"})},
        {"the later separator of either kind cuts; an integer switch is not real-world mode",
         {Str(L"filename", L"C:/tex\\oak/\"o\".png", nullptr), Int(L"realWorldScale", 1, nullptr),
          Pt(L"uvwScale", 4, 5, 1, nullptr)},
         Lines({R"("filepath":"\"o\".png")", R"("filepath_abs":"C:/tex\\oak/\"o\".png")", R"("tiling_u":4)",
                R"("tiling_v":5)", R"("real_world_scale":false)"})},
        {"no file; scale, offset and angle of other types write nothing",
         {Bool(L"realWorldScale", true, nullptr), Fl(L"uvwScale", 2, nullptr), Rgb(L"uvwOffset", 1, 1, 1, nullptr),
          Int(L"wAngle", 2, nullptr)},
         Lines({R"("filepath":"")"})},
        {"a file name that is not text", {Int(L"filename", 5, nullptr)}, Lines({R"("filepath":"")"})},
        {"a path that ends in a separator",
         {Str(L"filename", L"D:\\maps\\", nullptr)},
         Lines({R"("filepath":"")", R"("filepath_abs":"D:\\maps\\")"})},
    };
    for (const BitmapCase& c : cases) {
        Texmap* map = MakeObject<Texmap>(L"CoronaBitmap", c.params);
        EXPECT_EQ(Text(CollectCoronaBitmapParams(map)), c.expected) << c.what;
    }
}

TEST_F(CoronaBitmapWriterTest, CopiedRowsFollowTheComputedMembers)
{
    // The two computed inputs are added after the copied rows, yet their lines come first in the
    // output, so output order does not depend on the order of the parameter block.
    std::vector<ParamCase> params = kCopiedRows;
    params.push_back(Int(L"uvwChannel", 3, nullptr));
    params.push_back(Str(L"filename", L"a.png", nullptr));
    Texmap* map = MakeObject<Texmap>(L"CoronaBitmap", params);
    EXPECT_EQ(Text(CollectCoronaBitmapParams(map)),
              Lines({R"("filepath":"a.png")", R"("filepath_abs":"a.png")", R"("uvw_channel":3)"}) +
                  Expected(kCopiedRows));
}

}  // namespace
