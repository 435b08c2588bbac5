/*
 * Tests the texture-map parameter writers by comparing the text each one writes with expected
 * lines. The first test gives one object every parameter of a writer, each with a distinct value.
 * It then expects the rows' expected lines in the order the rows are listed. The second test gives
 * a map none of those parameters and checks that only composite, multitexture and bitmap still
 * write a member. The third test sends one class name at a time through CollectClassParams and
 * expects the member that only that class's writer gives. It also checks that no script call was
 * recorded.
 */
#include "materials/class_dispatch.h"
#include "materials/gradient_ramp_writer.h"
#include "materials/host_map_writers.h"

#include "writer_test_support.h"

using namespace zv;

namespace {

using namespace writertest;

// Adds nothing of its own; every helper and all setup come from WriterTest.
class HostMapWritersTest : public WriterTest {};

// A member that the writer writes whatever the object holds.
ParamCase Always(const char* member) { return {nullptr, TYPE_INT, hostsim::I(0), member}; }

// Every parameter of each writer present, with values that tell them apart.
// Writers with steps of their own are here with their plain rows only.
TEST_F(HostMapWritersTest, EveryParameterIsWrittenUnderItsKeyInOrder)
{
    // Where two rows share one output key, both are set on the object and both lines are expected
    // in row order. This covers tint and hueTint in colour correction, solidcolor and color in
    // colour map, and the map1on and map1Enabled switches. So the writer writes each spelling it
    // finds rather than choosing one. Floats are written in their shortest form: 3.0f becomes
    // "iterations":3, while 12.5f stays 12.5.
    const FullCase cases[] = {
        {"cellular",
         CollectCellularParams,
         {
             Rgb(L"cellColor", 0.1f, 0.2f, 0.3f, R"("cell_color":[0.1,0.2,0.3])"),
             Fl(L"variation", 12.5f, R"("cell_variation":12.5)"),
             Rgb(L"divColor1", 0.4f, 0.5f, 0.6f, R"("division_color1":[0.4,0.5,0.6])"),
             Rgb(L"divColor2", 0.7f, 0.8f, 0.9f, R"("division_color2":[0.7,0.8,0.9])"),
             Int(L"type", 1, R"("cell_type":1)"),
             Bool(L"fractal", true, R"("fractal":true)"),
             Fl(L"size", 5.5f, R"("size":5.5)"),
             Fl(L"spread", 0.75f, R"("spread":0.75)"),
             Fl(L"iteration", 3.0f, R"("iterations":3)"),
             Bool(L"adaptive", false, R"("adaptive":false)"),
             Fl(L"smooth", 0.125f, R"("bump_smoothing":0.125)"),
             Fl(L"roughness", 0.25f, R"("roughness":0.25)"),
             Fl(L"lowThresh", 0.05f, R"("threshold_low":0.05)"),
             Fl(L"midThresh", 0.45f, R"("threshold_mid":0.45)"),
             Fl(L"highThresh", 0.95f, R"("threshold_high":0.95)"),
         }},
        {"checker",
         CollectCheckerParams,
         {
             Rgb(L"color1", 1, 0, 0, R"("color1":[1,0,0])"),
             Rgb(L"color2", 0, 0, 1, R"("color2":[0,0,1])"),
             Fl(L"Soften", 0.02f, R"("soften":0.02)"),
             Bool(L"map1Enabled", true, R"("map1_enabled":true)"),
             Bool(L"map2Enabled", false, R"("map2_enabled":false)"),
         }},
        {"color correction, both tint spellings",
         CollectColorCorrectionParams,
         {
             Rgb(L"color", 0.3f, 0.6f, 0.9f, R"("color":[0.3,0.6,0.9])"),
             Int(L"rewireMode", 2, R"("rewire_mode":2)"),
             Int(L"rewireR", 3, R"("rewire_r":3)"),
             Int(L"rewireG", 4, R"("rewire_g":4)"),
             Int(L"rewireB", 5, R"("rewire_b":5)"),
             Int(L"rewireA", 6, R"("rewire_a":6)"),
             Fl(L"hueShift", 45.0f, R"("hue_shift":45)"),
             Fl(L"saturation", -20.0f, R"("saturation":-20)"),
             Rgb(L"tint", 1, 0.5f, 0, R"("hue_tint":[1,0.5,0])"),
             Fl(L"tintStrength", 30.0f, R"("hue_tint_strength":30)"),
             Rgb(L"hueTint", 0, 0.5f, 1, R"("hue_tint":[0,0.5,1])"),
             Fl(L"hueTintStrength", 70.0f, R"("hue_tint_strength":70)"),
             Int(L"lightnessMode", 1, R"("lightness_mode":1)"),
             Bool(L"enableR", true, R"("enable_r":true)"),
             Bool(L"enableG", false, R"("enable_g":false)"),
             Bool(L"enableB", true, R"("enable_b":true)"),
             Fl(L"brightness", 10.0f, R"("brightness":10)"),
             Fl(L"contrast", 15.0f, R"("contrast":15)"),
             Fl(L"gainRGB", 101.0f, R"("gain_rgb":101)"),
             Fl(L"gainR", 102.0f, R"("gain_r":102)"),
             Fl(L"gainG", 103.0f, R"("gain_g":103)"),
             Fl(L"gainB", 104.0f, R"("gain_b":104)"),
             Fl(L"gammaRGB", 1.1f, R"("gamma_rgb":1.1)"),
             Fl(L"gammaR", 1.2f, R"("gamma_r":1.2)"),
             Fl(L"gammaG", 1.3f, R"("gamma_g":1.3)"),
             Fl(L"gammaB", 1.4f, R"("gamma_b":1.4)"),
             Fl(L"pivotRGB", 0.18f, R"("pivot_rgb":0.18)"),
             Fl(L"pivotR", 0.19f, R"("pivot_r":0.19)"),
             Fl(L"pivotG", 0.21f, R"("pivot_g":0.21)"),
             Fl(L"pivotB", 0.22f, R"("pivot_b":0.22)"),
             Fl(L"liftRGB", 0.01f, R"("lift_rgb":0.01)"),
             Fl(L"liftR", 0.02f, R"("lift_r":0.02)"),
             Fl(L"liftG", 0.03f, R"("lift_g":0.03)"),
             Fl(L"liftB", 0.04f, R"("lift_b":0.04)"),
             Fl(L"printerLights", 8.0f, R"("printer_lights":8)"),
             Int(L"exposureMode", 2, R"("exposure_mode":2)"),
         }},
        {"color map, both colour names",
         CollectColorMapParams,
         {
             Rgb(L"solidcolor", 0.2f, 0.4f, 0.6f, R"("solid_color":[0.2,0.4,0.6])"),
             Rgb(L"color", 0.6f, 0.4f, 0.2f, R"("solid_color":[0.6,0.4,0.2])"),
             Bool(L"mapEnabled", true, R"("map_enabled":true)"),
             Fl(L"gamma", 2.2f, R"("gamma":2.2)"),
             Fl(L"gain", 1.5f, R"("gain":1.5)"),
             Bool(L"reverseGamma", false, R"("reverse_gamma":false)"),
         }},
        {"falloff plain rows",
         CollectFalloffParams,
         {
             Int(L"type", 2, R"("falloff_type":2)"),
             Rgb(L"color1", 0, 0, 0, R"("color1":[0,0,0])"),
             Rgb(L"color2", 1, 1, 1, R"("color2":[1,1,1])"),
             Int(L"direction", 3, R"("direction":3)"),
             Fl(L"map1Amount", 80.0f, R"("map1_amount":80)"),
             Fl(L"map2Amount", 60.0f, R"("map2_amount":60)"),
             Fl(L"nearDistance", 0.5f, R"("near_distance":0.5)"),
             Fl(L"farDistance", 250.0f, R"("far_distance":250)"),
         }},
        {"gradient",
         CollectGradientParams,
         {
             Int(L"gradientType", 1, R"("gradient_type":1)"),
             Rgb(L"color1", 1, 0, 0, R"("color1":[1,0,0])"),
             Rgb(L"color2", 0, 1, 0, R"("color2":[0,1,0])"),
             Rgb(L"color3", 0, 0, 1, R"("color3":[0,0,1])"),
             Fl(L"color2Pos", 0.35f, R"("color2_pos":0.35)"),
             Fl(L"noiseAmount", 0.15f, R"("noise_amount":0.15)"),
             Fl(L"noiseSize", 4.0f, R"("noise_size":4)"),
         }},
        {"mask",
         CollectMaskParams,
         {
             Bool(L"mapEnabled", true, R"("map_enabled":true)"),
             Bool(L"maskEnabled", false, R"("mask_enabled":false)"),
             Bool(L"maskInverted", true, R"("mask_inverted":true)"),
         }},
        {"multitexture plain rows",
         CollectMultiTextureParams,
         {
             Int(L"rnd_by", 2, R"("rnd_by":2)"),
             Int(L"seed", 777, R"("seed":777)"),
             Always(R"("num_textures":0)"),
         }},
        {"noise",
         CollectNoiseParams,
         {
             Int(L"type", 2, R"("noise_type":2)"),
             Fl(L"size", 25.0f, R"("size":25)"),
             Fl(L"phase", 1.5f, R"("phase":1.5)"),
             Fl(L"levels", 4.0f, R"("levels":4)"),
             Fl(L"thresholdLow", 0.2f, R"("low_threshold":0.2)"),
             Fl(L"thresholdHigh", 0.8f, R"("high_threshold":0.8)"),
             Rgb(L"color1", 0.1f, 0.1f, 0.1f, R"("color1":[0.1,0.1,0.1])"),
             Rgb(L"color2", 0.9f, 0.9f, 0.9f, R"("color2":[0.9,0.9,0.9])"),
         }},
        {"normal bump",
         CollectNormalBumpParams,
         {
             Fl(L"mult_spin", 1.25f, R"("normal_multiplier":1.25)"),
             Fl(L"bump_spin", 0.75f, R"("bump_multiplier":0.75)"),
             Bool(L"flipred", true, R"("flip_red":true)"),
             Bool(L"flipgreen", false, R"("flip_green":false)"),
             Bool(L"swap_rg", true, R"("swap_rg":true)"),
             Int(L"method", 3, R"("normal_method":3)"),
         }},
        {"output",
         CollectOutputTexParams,
         {
             Bool(L"map1Enabled", false, R"("map_enabled":false)"),
         }},
        {"procedural, both switch spellings",
         CollectProceduralTexParams,
         {
             Rgb(L"color1", 0.9f, 0.1f, 0.1f, R"("color1":[0.9,0.1,0.1])"),
             Rgb(L"color2", 0.1f, 0.9f, 0.1f, R"("color2":[0.1,0.9,0.1])"),
             Bool(L"map1on", true, R"("map1_enabled":true)"),
             Bool(L"map2on", false, R"("map2_enabled":false)"),
             Bool(L"map1Enabled", false, R"("map1_enabled":false)"),
             Bool(L"map2Enabled", true, R"("map2_enabled":true)"),
             Fl(L"size", 40.0f, R"("size":40)"),
             Int(L"iterations", 4, R"("iterations":4)"),
             Fl(L"threshold", 0.3f, R"("threshold":0.3)"),
             Fl(L"thickness", 0.6f, R"("thickness":0.6)"),
             Fl(L"strength", 20.0f, R"("strength":20)"),
             Fl(L"exponent", 1.7f, R"("exponent":1.7)"),
             Fl(L"phase", 0.9f, R"("phase":0.9)"),
             Fl(L"width", 0.05f, R"("width":0.05)"),
             Fl(L"level", 3.5f, R"("level":3.5)"),
             Fl(L"saturation1", 0.11f, R"("saturation1":0.11)"),
             Fl(L"saturation2", 0.22f, R"("saturation2":0.22)"),
         }},
        {"rgb multiply",
         CollectRgbMultiplyParams,
         {
             Rgb(L"color1", 0.5f, 0.25f, 0.125f, R"("color1_value":[0.5,0.25,0.125])"),
             Rgb(L"color2", 0.125f, 0.25f, 0.5f, R"("color2_value":[0.125,0.25,0.5])"),
             Bool(L"map1Enabled", true, R"("map1_enabled":true)"),
             Bool(L"map2Enabled", false, R"("map2_enabled":false)"),
         }},
        {"rgb tint",
         CollectRgbTintParams,
         {
             Rgb(L"red", 1, 0.1f, 0.1f, R"("tint_red":[1,0.1,0.1])"),
             Rgb(L"green", 0.1f, 1, 0.1f, R"("tint_green":[0.1,1,0.1])"),
             Rgb(L"blue", 0.1f, 0.1f, 1, R"("tint_blue":[0.1,0.1,1])"),
             Bool(L"map1Enabled", false, R"("map1_enabled":false)"),
         }},
        {"scatter colour plain rows",
         CollectScatterColorParams,
         {
             Bool(L"mapbase", true, R"("map_base_on":true)"),
             Rgb(L"colorbase", 0.3f, 0.5f, 0.7f, R"("color_base":[0.3,0.5,0.7])"),
             Int(L"mapidmode", 2, R"("map_id_mode":2)"),
             Fl(L"tintvariation", 35.0f, R"("tint_variation":35)"),
             Rgb(L"tintcolor1", 0.9f, 0.8f, 0.1f, R"("tint_color1":[0.9,0.8,0.1])"),
             Rgb(L"tintcolor2", 0.1f, 0.8f, 0.9f, R"("tint_color2":[0.1,0.8,0.9])"),
             Int(L"tintmode", 1, R"("tint_mode":1)"),
             Bool(L"override", false, R"("override":false)"),
         }},
    };
    // Each case builds a fresh object and runs its writer directly, so the class name plays no
    // part in choosing the writer.
    for (const FullCase& c : cases) {
        std::vector<ParamCase> params;
        // Rows without a parameter name, made by Always, are kept off the object.
        // Expected(c.params) still includes their lines, so multitexture must write
        // "num_textures":0 after rnd_by and seed even though no such parameter exists.
        for (const ParamCase& p : c.params)
            if (p.name)
                params.push_back(p);
        // Every case uses the same class name, because only the parameters on the object decide
        // what the writer called below writes.
        Texmap* map = MakeObject<Texmap>(L"HostMap", params);
        // c.what names the failing writer in the report.
        EXPECT_EQ(Text(c.writer(map)), Expected(c.params)) << c.what;
    }
}

// Covers the case where a writer finds none of its keys: most writers must then write nothing at
// all.
TEST_F(HostMapWritersTest, AMapWithNoneOfTheParametersWritesOnlyWhatIsAlwaysWritten)
{
    // A bare object of the same class name as above, with none of the writers' parameters.
    Texmap* bare = hostsim::MakeClass<Texmap>(L"HostMap");
    // One unrelated float means the object has a parameter block that holds none of the keys,
    // rather than no block at all.
    hostsim::Block(bare).Float(L"unrelated", 1.0f);
    // Includes the gradient-ramp writer, which must also write nothing when none of its parameters
    // are present.
    const Writer plainWriters[] = {
        CollectCellularParams,  CollectCheckerParams,       CollectColorCorrectionParams,
        CollectColorMapParams,  CollectFalloffParams,       CollectGradientParams,
        CollectMaskParams,      CollectNoiseParams,         CollectNormalBumpParams,
        CollectOutputTexParams, CollectProceduralTexParams, CollectRgbMultiplyParams,
        CollectRgbTintParams,   CollectScatterColorParams,  CollectGradientRampParams,
    };
    // Each writer's result must be empty, not just free of parameter lines.
    for (const Writer& writer : plainWriters)
        EXPECT_TRUE(writer(bare).empty());
    // Composite, multitexture and bitmap each write one member even with nothing to read: a zero
    // count, or an empty file path for bitmap.
    EXPECT_EQ(Text(CollectCompositeTexParams(bare)), Lines({R"("num_layers":0)"})) << "composite";
    EXPECT_EQ(Text(CollectMultiTextureParams(bare)), Lines({R"("num_textures":0)"})) << "multitexture";
    EXPECT_EQ(Text(CollectBitmapTexParams(bare)), Lines({R"("filepath":"")"})) << "bitmap";
}

// Pairs a class name with one parameter, so a single expected line shows which writer the
// dispatcher chose.
struct DispatchCase {
    // Passed to MakeObject as the object's class name; this is the only thing that differs for
    // CollectClassParams to dispatch on.
    const wchar_t* className;
    ParamCase param;  // a parameter whose key only this class's writer gives it
};

// The dispatcher hands each class of this family to its writer.
TEST_F(HostMapWritersTest, EachClassIsWrittenThroughTheDispatcher)
{
    // The MultiTexture case expects two lines, seed then "num_textures":0, because that writer
    // always adds its count. Composite and Bitmap carry only an unrelated parameter, so their
    // always-written member alone identifies them. Perlin Marble is identified by "exponent", a
    // key the procedural writer test above expects. For Gradient Ramp, "phase" is written as
    // "noise_phase".
    const DispatchCase cases[] = {
        {L"Cellular", Fl(L"smooth", 0.5f, R"("bump_smoothing":0.5)")},
        {L"Checker", Fl(L"Soften", 0.5f, R"("soften":0.5)")},
        {L"Color Correction", Fl(L"hueShift", 5.0f, R"("hue_shift":5)")},
        {L"Color_Map", Bool(L"reverseGamma", true, R"("reverse_gamma":true)")},
        {L"Falloff", Fl(L"nearDistance", 0.5f, R"("near_distance":0.5)")},
        {L"Gradient", Fl(L"color2Pos", 0.5f, R"("color2_pos":0.5)")},
        {L"Mask", Bool(L"maskInverted", true, R"("mask_inverted":true)")},
        {L"Noise", Fl(L"thresholdLow", 0.5f, R"("low_threshold":0.5)")},
        {L"Normal Bump", Fl(L"mult_spin", 0.5f, R"("normal_multiplier":0.5)")},
        {L"Output", Bool(L"map1Enabled", true, R"("map_enabled":true)")},
        {L"Perlin Marble", Fl(L"exponent", 0.5f, R"("exponent":0.5)")},
        {L"RGB Multiply", Rgb(L"color1", 1, 0, 0, R"("color1_value":[1,0,0])")},
        {L"RGB Tint", Rgb(L"red", 1, 0, 0, R"("tint_red":[1,0,0])")},
        {L"Forest Color", Fl(L"tintvariation", 0.5f, R"("tint_variation":0.5)")},
        {L"MultiTexture", Int(L"seed", 5,
                              R"("seed":5)"
                              "\n"
                              R"("num_textures":0)")},
        {L"Composite", Int(L"unrelated", 5, R"("num_layers":0)")},
        {L"Bitmap", Int(L"unrelated", 5, R"("filepath":"")")},
        {L"Gradient Ramp", Fl(L"phase", 0.5f, R"("noise_phase":0.5)")},
    };
    // A fresh object per class, holding only that case's parameter.
    for (const DispatchCase& c : cases) {
        Texmap* map = MakeObject<Texmap>(c.className, {c.param});
        hostsim::SetHandle(map, 0);  // the ramp then has neither handle nor name: no script runs
        // The class name, converted to UTF-8, labels a failure.
        EXPECT_EQ(Text(CollectClassParams(map)), Expected({c.param})) << ToUtf8(c.className);
    }
    // Checked after the loop, so no dispatch in any case, the ramp included, may have run a
    // script.
    EXPECT_TRUE(hostsim::ScriptCalls().empty());
}

}  // namespace
