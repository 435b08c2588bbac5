/*
 * Checks CollectBitmapTexParams, which gathers a map's file name, its loaded image's gamma, its UV
 * generator's placement and its crop settings into an ordered list of JSON members. Each case
 * builds a map from parameter rows on the hostsim fake host, may attach an image or a UV
 * generator, and compares the member text with the expected lines. The members come in a fixed
 * order: file, gamma, placement, then crop. filepath is always written; the other groups appear
 * only when their source is present.
 */
#include "materials/host_map_writers.h"

#include <hostsim/bitmap_images.h>

#include "writer_test_support.h"

using namespace zv;

namespace {

using namespace writertest;

class BitmapTexWriterTest : public WriterTest {
protected:
    // Builds a map of class "Bitmap" from the given parameter rows.
    static BitmapTex* MakeBitmap(const std::vector<ParamCase>& params)
    {
        return MakeObject<BitmapTex>(L"Bitmap", params);
    }
};

const float kQuarterTurn = 1.5707964f;  // pi / 2 as a float

TEST_F(BitmapTexWriterTest, AMapWithEverythingWritesEveryMemberInOrder)
{
    BitmapTex* map = MakeBitmap({
        Str(L"filename", L"D:\\maps\\oak.jpg", nullptr),
        Bool(L"apply", true, nullptr),
        Int(L"cropPlace", 1, nullptr),
        Fl(L"clipu", 0.1f, nullptr),
        Fl(L"clipv", 0.2f, nullptr),
        Fl(L"clipw", 0.7f, nullptr),
        Fl(L"cliph", 0.6f, nullptr),
    });
    hostsim::LoadImage(map, 2.2f);
    hostsim::UVGenValues uv;
    uv.uTiling = 3;
    uv.vTiling = 4;
    uv.uAngle = 0.5f;
    uv.vAngle = -0.25f;
    uv.tilingFlags = U_WRAP | V_MIRROR;
    uv.mapChannel = 2;
    uv.realWorldScale = true;
    hostsim::GiveUVGen(map, uv);
    // Tiling 3 and 4 with no offsets give offsets of (1 - tiling) / 2, that is -1 and -1.5. The
    // angles 0.5 and -0.25 radians are written in degrees as 28.6479 and -14.3239. U_WRAP gives
    // tiling mode 1, and V_MIRROR gives mode 2 with tile_v false.
    EXPECT_EQ(Text(CollectBitmapTexParams(map)), Lines({
                                                     R"("filepath":"oak.jpg")", R"("filepath_abs":"D:\\maps\\oak.jpg")",
                                                     R"("bitmap_gamma":2.2)",   R"("tiling_u":3)",
                                                     R"("tiling_v":4)",         R"("tile_u":true)",
                                                     R"("tile_v":false)",       R"("tiling_mode_u":1)",
                                                     R"("tiling_mode_v":2)",    R"("offset_u":-1)",
                                                     R"("offset_v":-1.5)",      R"("uvw_channel":2)",
                                                     R"("rotate_w":0)",         R"("angle_u":28.6479)",
                                                     R"("angle_v":-14.3239)",   R"("real_world_scale":true)",
                                                     R"("crop_apply":true)",    R"("crop_place":1)",
                                                     R"("crop_u":0.1)",         R"("crop_v":0.2)",
                                                     R"("crop_w":0.7)",         R"("crop_h":0.6)",
                                                 }));
}

// file holds zero or one parameter named filename.
struct FileCase {
    const char* what;
    std::vector<ParamCase> file;  // the file parameter, if any
    const char* members;
};

TEST_F(BitmapTexWriterTest, TheFileNameIsAlwaysWrittenAndTheFullPathWhenThereIsOne)
{
    // The file name is the text after the last slash or backslash, with JSON escaping in both
    // members. filepath_abs appears only for a nonempty text, so empty, null, non-text and missing
    // names give just an empty filepath.
    const FileCase cases[] = {
        {"slashes",
         {Str(L"filename", L"D:/tex/wood.png", nullptr)},
         R"("filepath":"wood.png")"
         "\n"
         R"("filepath_abs":"D:/tex/wood.png")"
         "\n"},
        {"backslashes",
         {Str(L"filename", L"D:\\maps\\a.jpg", nullptr)},
         R"("filepath":"a.jpg")"
         "\n"
         R"("filepath_abs":"D:\\maps\\a.jpg")"
         "\n"},
        {"mixed, last separator wins",
         {Str(L"filename", L"C:\\maps/sub\\b \"B\".tga", nullptr)},
         R"("filepath":"b \"B\".tga")"
         "\n"
         R"("filepath_abs":"C:\\maps/sub\\b \"B\".tga")"
         "\n"},
        {"no separator",
         {Str(L"filename", L"wood.png", nullptr)},
         R"("filepath":"wood.png")"
         "\n"
         R"("filepath_abs":"wood.png")"
         "\n"},
        {"empty",
         {Str(L"filename", L"", nullptr)},
         R"("filepath":"")"
         "\n"},
        {"null text",
         {Str(L"filename", nullptr, nullptr)},
         R"("filepath":"")"
         "\n"},
        {"not a text",
         {Int(L"filename", 7, nullptr)},
         R"("filepath":"")"
         "\n"},
        {"missing",
         {},
         R"("filepath":"")"
         "\n"},
    };
    for (const FileCase& c : cases) {
        hostsim::Reset();
        EXPECT_EQ(Text(CollectBitmapTexParams(MakeBitmap(c.file))), c.members) << c.what;
    }
}

// loaded and withStorage choose whether an image is attached and whether that image has storage.
struct GammaCase {
    const char* what;
    bool loaded;
    bool withStorage;
    float gamma;
    const char* member;  // empty: none
};

TEST_F(BitmapTexWriterTest, GammaIsWrittenOnlyWhenTheLoadedImageRecordsOne)
{
    // bitmap_gamma needs a loaded image that has storage and a gamma above 0; gamma 0 and -1 write
    // nothing.
    const GammaCase cases[] = {
        {"image gamma", true, true, 1.8f,
         R"("bitmap_gamma":1.8)"
         "\n"},
        {"gamma 0", true, true, 0.0f, ""},
        {"negative gamma", true, true, -1.0f, ""},
        {"image without storage", true, false, 2.2f, ""},
        {"no image loaded", false, true, 2.2f, ""},
    };
    for (const GammaCase& c : cases) {
        hostsim::Reset();
        BitmapTex* map = MakeBitmap({});
        if (c.loaded)
            hostsim::LoadImage(map, c.gamma, c.withStorage);
        // Each expectation starts with the empty filepath that every map gets, followed by the
        // gamma line or nothing.
        EXPECT_EQ(Text(CollectBitmapTexParams(map)), std::string(R"("filepath":"")"
                                                                 "\n") +
                                                         c.member)
            << c.what;
    }
}

struct UVCase {
    const char* what;
    hostsim::UVGenValues uv;
    const char* members;
};

// Sets only tiling, W angle and flags; the other fields keep their UVGenValues defaults, which the
// identity case shows as zero offsets and channel 1.
hostsim::UVGenValues UV(float uTiling, float vTiling, float wAngle, int flags = U_WRAP | V_WRAP)
{
    hostsim::UVGenValues uv;
    uv.uTiling = uTiling;
    uv.vTiling = vTiling;
    uv.wAngle = wAngle;
    uv.tilingFlags = flags;
    return uv;
}

// Sets only the offsets; the offsets case shows them written negated at tiling 1, so 0.25 becomes
// -0.25 and -0.1 becomes 0.1.
hostsim::UVGenValues Offsets(float u, float v)
{
    hostsim::UVGenValues uv;
    uv.uOffset = u;
    uv.vOffset = v;
    return uv;
}

TEST_F(BitmapTexWriterTest, TheUVGeneratorGivesTilingOffsetsAndAngles)
{
    // Tiling 2 gives offset_u (1 - 2) / 2 = -0.5. A wrap bit alone gives mode 1 and tile true; a
    // mirror bit gives mode 2 whether or not the wrap bit is set, and tile follows the wrap bit
    // only; neither bit gives mode 0 and tile false. The W angle kQuarterTurn is written as
    // rotate_w 90.
    const UVCase cases[] = {
        {"identity placement", UV(1, 1, 0),
         R"("tiling_u":1)"
         "\n"
         R"("tiling_v":1)"
         "\n"
         R"("tile_u":true)"
         "\n"
         R"("tile_v":true)"
         "\n"
         R"("tiling_mode_u":1)"
         "\n"
         R"("tiling_mode_v":1)"
         "\n"
         R"("offset_u":0)"
         "\n"
         R"("offset_v":0)"
         "\n"
         R"("uvw_channel":1)"
         "\n"
         R"("rotate_w":0)"
         "\n"
         R"("angle_u":0)"
         "\n"
         R"("angle_v":0)"
         "\n"},
        {"U tiling 2", UV(2, 1, 0),
         R"("tiling_u":2)"
         "\n"
         R"("tiling_v":1)"
         "\n"
         R"("tile_u":true)"
         "\n"
         R"("tile_v":true)"
         "\n"
         R"("tiling_mode_u":1)"
         "\n"
         R"("tiling_mode_v":1)"
         "\n"
         R"("offset_u":-0.5)"
         "\n"
         R"("offset_v":0)"
         "\n"
         R"("uvw_channel":1)"
         "\n"
         R"("rotate_w":0)"
         "\n"
         R"("angle_u":0)"
         "\n"
         R"("angle_v":0)"
         "\n"},
        // cos(pi/2) in floats is -4.37e-8, not 0: the V offset keeps one float step.
        {"W angle 90 degrees", UV(1, 1, kQuarterTurn),
         R"("tiling_u":1)"
         "\n"
         R"("tiling_v":1)"
         "\n"
         R"("tile_u":true)"
         "\n"
         R"("tile_v":true)"
         "\n"
         R"("tiling_mode_u":1)"
         "\n"
         R"("tiling_mode_v":1)"
         "\n"
         R"("offset_u":1)"
         "\n"
         R"("offset_v":2.98023e-08)"
         "\n"
         R"("uvw_channel":1)"
         "\n"
         R"("rotate_w":90)"
         "\n"
         R"("angle_u":0)"
         "\n"
         R"("angle_v":0)"
         "\n"},
        {"offsets", Offsets(0.25f, -0.1f),
         R"("tiling_u":1)"
         "\n"
         R"("tiling_v":1)"
         "\n"
         R"("tile_u":true)"
         "\n"
         R"("tile_v":true)"
         "\n"
         R"("tiling_mode_u":1)"
         "\n"
         R"("tiling_mode_v":1)"
         "\n"
         R"("offset_u":-0.25)"
         "\n"
         R"("offset_v":0.1)"
         "\n"
         R"("uvw_channel":1)"
         "\n"
         R"("rotate_w":0)"
         "\n"
         R"("angle_u":0)"
         "\n"
         R"("angle_v":0)"
         "\n"},
        {"flags 5: U wrap and U mirror", UV(1, 1, 0, U_WRAP | U_MIRROR),
         R"("tiling_u":1)"
         "\n"
         R"("tiling_v":1)"
         "\n"
         R"("tile_u":true)"
         "\n"
         R"("tile_v":false)"
         "\n"
         R"("tiling_mode_u":2)"
         "\n"
         R"("tiling_mode_v":0)"
         "\n"
         R"("offset_u":0)"
         "\n"
         R"("offset_v":0)"
         "\n"
         R"("uvw_channel":1)"
         "\n"
         R"("rotate_w":0)"
         "\n"
         R"("angle_u":0)"
         "\n"
         R"("angle_v":0)"
         "\n"},
        {"flags 2: V wrap", UV(1, 1, 0, V_WRAP),
         R"("tiling_u":1)"
         "\n"
         R"("tiling_v":1)"
         "\n"
         R"("tile_u":false)"
         "\n"
         R"("tile_v":true)"
         "\n"
         R"("tiling_mode_u":0)"
         "\n"
         R"("tiling_mode_v":1)"
         "\n"
         R"("offset_u":0)"
         "\n"
         R"("offset_v":0)"
         "\n"
         R"("uvw_channel":1)"
         "\n"
         R"("rotate_w":0)"
         "\n"
         R"("angle_u":0)"
         "\n"
         R"("angle_v":0)"
         "\n"},
        {"flags 8: V mirror alone", UV(1, 1, 0, V_MIRROR),
         R"("tiling_u":1)"
         "\n"
         R"("tiling_v":1)"
         "\n"
         R"("tile_u":false)"
         "\n"
         R"("tile_v":false)"
         "\n"
         R"("tiling_mode_u":0)"
         "\n"
         R"("tiling_mode_v":2)"
         "\n"
         R"("offset_u":0)"
         "\n"
         R"("offset_v":0)"
         "\n"
         R"("uvw_channel":1)"
         "\n"
         R"("rotate_w":0)"
         "\n"
         R"("angle_u":0)"
         "\n"
         R"("angle_v":0)"
         "\n"},
    };
    for (const UVCase& c : cases) {
        hostsim::Reset();
        BitmapTex* map = MakeBitmap({});
        hostsim::GiveUVGen(map, c.uv);
        // Every UV case expects the empty filepath first, since no filename is set, followed by
        // the twelve placement members in a fixed order.
        EXPECT_EQ(Text(CollectBitmapTexParams(map)), std::string(R"("filepath":"")"
                                                                 "\n") +
                                                         c.members)
            << c.what;
    }
}

struct CropCase {
    const char* what;
    std::vector<ParamCase> params;
    const char* members;
};

TEST_F(BitmapTexWriterTest, CropIsWrittenOnlyWhenApplyIsTrue)
{
    // Only clipu and cliph are set, and only their two crop members appear: each crop value is
    // written only when its parameter exists.
    const std::vector<ParamCase> someCrop = {Fl(L"clipu", 0.25f, nullptr), Fl(L"cliph", 0.5f, nullptr)};
    auto with = [&](const ParamCase& apply) {
        std::vector<ParamCase> params = someCrop;
        params.push_back(apply);
        return params;
    };
    // apply must be a boolean true; the integer 1 or a missing apply writes no crop members at
    // all.
    const CropCase cases[] = {
        {"apply true", with(Bool(L"apply", true, nullptr)),
         R"("crop_apply":true)"
         "\n"
         R"("crop_u":0.25)"
         "\n"
         R"("crop_h":0.5)"
         "\n"},
        {"apply false", with(Bool(L"apply", false, nullptr)), ""},
        {"apply as the integer 1", with(Int(L"apply", 1, nullptr)), ""},
        {"no apply", someCrop, ""},
        {"apply true and no crop values",
         {Bool(L"apply", true, nullptr)},
         R"("crop_apply":true)"
         "\n"},
    };
    for (const CropCase& c : cases) {
        hostsim::Reset();
        EXPECT_EQ(Text(CollectBitmapTexParams(MakeBitmap(c.params))), std::string(R"("filepath":"")"
                                                                                  "\n") +
                                                                          c.members)
            << c.what;
    }
}

TEST_F(BitmapTexWriterTest, OtherClassesRoutedHereGetFileAndCropOnly)
{
    // The same function takes a map of class "BitmapTexture", and its file and crop members come
    // out as they do for "Bitmap".
    Texmap* other = MakeObject<Texmap>(L"BitmapTexture", {
                                                             Str(L"filename", L"x.png", nullptr),
                                                             Bool(L"apply", true, nullptr),
                                                         });
    // filepath_abs equals the name here because the name has no separator.
    EXPECT_EQ(Text(CollectBitmapTexParams(other)),
              Lines({R"("filepath":"x.png")", R"("filepath_abs":"x.png")", R"("crop_apply":true)"}));
}

// The image and the UV generator are asked at the scene's current time; without
// the core interface at time 0, and the writer goes on.
TEST_F(BitmapTexWriterTest, ImageAndUVGeneratorAreAskedAtTheCurrentTimeOrZero)
{
    // Each case's expected field is the time that every image and UV query must use.
    for (const TimeCase& c : SceneTimeCases(4800)) {
        hostsim::Reset();
        SetSceneTime(c, 4800);
        BitmapTex* map = MakeBitmap({});
        hostsim::LoadImage(map, 2.2f);
        StdUVGen* uvGen = hostsim::GiveUVGen(map, UV(1, 1, 0));
        const JsonMemberList members = CollectBitmapTexParams(map);
        // 14 members: filepath (no file name, so no filepath_abs), bitmap_gamma and the twelve UV
        // members.
        EXPECT_EQ(members.size(), 14u) << c.what;
        // The image is asked exactly once, and the UV generator seven times, all at the expected
        // time.
        EXPECT_EQ(hostsim::ImageQueryTimes(map), std::vector<TimeValue>{c.expected}) << c.what;
        const std::vector<TimeValue> uvTimes = hostsim::UVGenQueryTimes(uvGen);
        EXPECT_EQ(uvTimes.size(), 7u) << c.what;
        for (TimeValue t : uvTimes)
            EXPECT_EQ(t, c.expected) << c.what;
    }
}

}  // namespace
