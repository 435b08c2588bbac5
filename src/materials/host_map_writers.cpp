// The host texture maps whose writers are reads of parameters and nothing else.
#include "materials/host_map_writers.h"

#include "materials/writer_table.h"

namespace zv {

// Each row pairs one of the map's parameter names with the JSON key it is written under, and the
// table goes to WriteParamRows with `map`. Several host names become longer keys, such as
// iteration to iterations and smooth to bump_smoothing, so the output keys do not follow the
// host's spelling.
JsonMemberList CollectCellularParams(Animatable* map)
{
    // The table is a static local, so it is built on the first call only and shared by every later
    // call.
    static const ParamRow rows[] = {
        Plain(L"cellColor", L"cell_color"),
        Plain(L"variation", L"cell_variation"),
        Plain(L"divColor1", L"division_color1"),
        Plain(L"divColor2", L"division_color2"),
        Plain(L"type", L"cell_type"),
        Plain(L"fractal", L"fractal"),
        Plain(L"size", L"size"),
        Plain(L"spread", L"spread"),
        Plain(L"iteration", L"iterations"),
        Plain(L"adaptive", L"adaptive"),
        Plain(L"smooth", L"bump_smoothing"),
        Plain(L"roughness", L"roughness"),
        Plain(L"lowThresh", L"threshold_low"),
        Plain(L"midThresh", L"threshold_mid"),
        Plain(L"highThresh", L"threshold_high"),
    };
    return WriteParamRows(map, rows);
}

// Soften keeps its capital S as the host spells it, while its key is all lower case.
JsonMemberList CollectCheckerParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"color1", L"color1"),
        Plain(L"color2", L"color2"),
        Plain(L"Soften", L"soften"),
        Plain(L"map1Enabled", L"map1_enabled"),
        Plain(L"map2Enabled", L"map2_enabled"),
    };
    return WriteParamRows(map, rows);
}

// Gain, gamma, pivot and lift each come as a combined RGB row followed by R, G and B rows, and
// every host name gets its own key, so combined and per-channel values write side by side.
JsonMemberList CollectColorCorrectionParams(Animatable* map)
{
    // Versions name the tint "tint" or "hueTint"; each one present writes.
    static const ParamRow rows[] = {
        Plain(L"color", L"color"),
        Plain(L"rewireMode", L"rewire_mode"),
        Plain(L"rewireR", L"rewire_r"),
        Plain(L"rewireG", L"rewire_g"),
        Plain(L"rewireB", L"rewire_b"),
        Plain(L"rewireA", L"rewire_a"),
        Plain(L"hueShift", L"hue_shift"),
        Plain(L"saturation", L"saturation"),
        Plain(L"tint", L"hue_tint"),
        Plain(L"tintStrength", L"hue_tint_strength"),
        Plain(L"hueTint", L"hue_tint"),
        Plain(L"hueTintStrength", L"hue_tint_strength"),
        Plain(L"lightnessMode", L"lightness_mode"),
        Plain(L"enableR", L"enable_r"),
        Plain(L"enableG", L"enable_g"),
        Plain(L"enableB", L"enable_b"),
        Plain(L"brightness", L"brightness"),
        Plain(L"contrast", L"contrast"),
        Plain(L"gainRGB", L"gain_rgb"),
        Plain(L"gainR", L"gain_r"),
        Plain(L"gainG", L"gain_g"),
        Plain(L"gainB", L"gain_b"),
        Plain(L"gammaRGB", L"gamma_rgb"),
        Plain(L"gammaR", L"gamma_r"),
        Plain(L"gammaG", L"gamma_g"),
        Plain(L"gammaB", L"gamma_b"),
        Plain(L"pivotRGB", L"pivot_rgb"),
        Plain(L"pivotR", L"pivot_r"),
        Plain(L"pivotG", L"pivot_g"),
        Plain(L"pivotB", L"pivot_b"),
        Plain(L"liftRGB", L"lift_rgb"),
        Plain(L"liftR", L"lift_r"),
        Plain(L"liftG", L"lift_g"),
        Plain(L"liftB", L"lift_b"),
        Plain(L"printerLights", L"printer_lights"),
        Plain(L"exposureMode", L"exposure_mode"),
    };
    return WriteParamRows(map, rows);
}

// solidcolor and color both feed the one key solid_color, the same pattern as the two tint
// spellings in the colour correction writer.
JsonMemberList CollectColorMapParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"solidcolor", L"solid_color"),
        Plain(L"color", L"solid_color"),
        Plain(L"mapEnabled", L"map_enabled"),
        Plain(L"gamma", L"gamma"),
        Plain(L"gain", L"gain"),
        Plain(L"reverseGamma", L"reverse_gamma"),
    };
    return WriteParamRows(map, rows);
}

// Unlike the Gradient Ramp writer, these rows read every value as a plain parameter; no script is
// run for this map.
JsonMemberList CollectGradientParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"gradientType", L"gradient_type"),
        Plain(L"color1", L"color1"),
        Plain(L"color2", L"color2"),
        Plain(L"color3", L"color3"),
        Plain(L"color2Pos", L"color2_pos"),
        Plain(L"noiseAmount", L"noise_amount"),
        Plain(L"noiseSize", L"noise_size"),
    };
    return WriteParamRows(map, rows);
}

JsonMemberList CollectMaskParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"mapEnabled", L"map_enabled"),
        Plain(L"maskEnabled", L"mask_enabled"),
        Plain(L"maskInverted", L"mask_inverted"),
    };
    return WriteParamRows(map, rows);
}

// The host's type becomes noise_type, and thresholdLow and thresholdHigh swap word order to
// low_threshold and high_threshold.
JsonMemberList CollectNoiseParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"type", L"noise_type"),
        Plain(L"size", L"size"),
        Plain(L"phase", L"phase"),
        Plain(L"levels", L"levels"),
        Plain(L"thresholdLow", L"low_threshold"),
        Plain(L"thresholdHigh", L"high_threshold"),
        Plain(L"color1", L"color1"),
        Plain(L"color2", L"color2"),
    };
    return WriteParamRows(map, rows);
}

// The spinner names mult_spin and bump_spin become normal_multiplier and bump_multiplier, and
// method becomes normal_method.
JsonMemberList CollectNormalBumpParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"mult_spin", L"normal_multiplier"),
        Plain(L"bump_spin", L"bump_multiplier"),
        Plain(L"flipred", L"flip_red"),
        Plain(L"flipgreen", L"flip_green"),
        Plain(L"swap_rg", L"swap_rg"),
        Plain(L"method", L"normal_method"),
    };
    return WriteParamRows(map, rows);
}

// One row only: the host's map1Enabled is written as map_enabled, without the 1 that the checker
// and RGB writers keep.
JsonMemberList CollectOutputTexParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"map1Enabled", L"map_enabled"),
    };
    return WriteParamRows(map, rows);
}

// The older map1on and newer map1Enabled write the same key, map1_enabled, so either spelling
// lands under one name; a row whose name a given map lacks is simply passed over.
JsonMemberList CollectProceduralTexParams(Animatable* map)
{
    // One writer for Splat, Speckle, Smoke, Dent, Marble, Perlin Marble and
    // Stucco: each has some of these names; older maps say "map1on".
    static const ParamRow rows[] = {
        Plain(L"color1", L"color1"),
        Plain(L"color2", L"color2"),
        Plain(L"map1on", L"map1_enabled"),
        Plain(L"map2on", L"map2_enabled"),
        Plain(L"map1Enabled", L"map1_enabled"),
        Plain(L"map2Enabled", L"map2_enabled"),
        Plain(L"size", L"size"),
        Plain(L"iterations", L"iterations"),
        Plain(L"threshold", L"threshold"),
        Plain(L"thickness", L"thickness"),
        Plain(L"strength", L"strength"),
        Plain(L"exponent", L"exponent"),
        Plain(L"phase", L"phase"),
        Plain(L"width", L"width"),
        Plain(L"level", L"level"),
        Plain(L"saturation1", L"saturation1"),
        Plain(L"saturation2", L"saturation2"),
    };
    return WriteParamRows(map, rows);
}

// color1 and color2 write as color1_value and color2_value here, unlike the plain color1 and
// color2 keys of the checker and noise writers.
JsonMemberList CollectRgbMultiplyParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"color1", L"color1_value"),
        Plain(L"color2", L"color2_value"),
        Plain(L"map1Enabled", L"map1_enabled"),
        Plain(L"map2Enabled", L"map2_enabled"),
    };
    return WriteParamRows(map, rows);
}

// The three channel values gain a tint_ prefix, and only the first map's enable flag is read.
JsonMemberList CollectRgbTintParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"red", L"tint_red"),
        Plain(L"green", L"tint_green"),
        Plain(L"blue", L"tint_blue"),
        Plain(L"map1Enabled", L"map1_enabled"),
    };
    return WriteParamRows(map, rows);
}

}  // namespace zv
