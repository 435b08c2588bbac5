/*
 * Each function describes one Corona texture map with a static table of rows and returns what
 * WriteParamRows builds from it. Each row pairs a host parameter name with the key it is written
 * under. Most rows are Plain; the AO texmap slots, the normal map's strength and the sky's
 * selected sun use RefPresent, FirstOf or NodeSet instead. The tables are function-local statics,
 * built on the first call and reused afterwards. Many keys differ from their parameter names, so
 * editing a key changes what readers of the package see.
 */
#include "materials/corona_map_writers.h"

#include "materials/writer_table.h"

namespace zv {

// Reached by the exact "coronaaotexmap" row, and by any other class name holding "ao" that no
// earlier row took.
JsonMemberList CollectCoronaAoParams(Animatable* map)
{
    // The quality parameter is written under samples, and each texmap slot under its own has_ key.
    static const ParamRow rows[] = {
        Plain(L"colorOccluded", L"occluded_color"),
        Plain(L"colorUnoccluded", L"unoccluded_color"),
        Plain(L"maxDistance", L"max_distance"),
        Plain(L"quality", L"samples"),
        Plain(L"normalMode", L"normal_mode"),
        Plain(L"occlusionFrom", L"occlusion_from"),
        RefPresent(L"texmapOccluded", L"has_occluded_map"),
        RefPresent(L"texmapUnoccluded", L"has_unoccluded_map"),
    };
    return WriteParamRows(map, rows);
}

// Reached through the exact names "coronabumpconverter" and "corona bump converter".
JsonMemberList CollectCoronaBumpConverterParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"strength", L"strength"),
        Plain(L"blur", L"blur"),
    };
    return WriteParamRows(map, rows);
}

JsonMemberList CollectCoronaBumpTexParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"strength", L"strength"),
        Plain(L"bumpType", L"bump_type"),
    };
    return WriteParamRows(map, rows);
}

// Reached only through the contains row, by any lowered name holding "coronacolorcorrect".
JsonMemberList CollectCoronaColorCorrectParams(Animatable* map)
{
    // invert goes out as invert_colors and curveEnabled as curves_enabled; the others keep their
    // name in snake case.
    static const ParamRow rows[] = {
        Plain(L"brightness", L"brightness"),
        Plain(L"contrast", L"contrast"),
        Plain(L"saturation", L"saturation"),
        Plain(L"hue", L"hue"),
        Plain(L"gamma", L"gamma"),
        Plain(L"temperature", L"temperature"),
        Plain(L"greenMagentaTint", L"green_magenta_tint"),
        Plain(L"invert", L"invert_colors"),
        Plain(L"exposure", L"exposure"),
        Plain(L"tint", L"tint"),
        Plain(L"lutEnable", L"lut_enabled"),
        Plain(L"lutOpacity", L"lut_opacity"),
        Plain(L"curveEnabled", L"curves_enabled"),
        Plain(L"additionalOutputs", L"additional_outputs"),
    };
    return WriteParamRows(map, rows);
}

// samplesCount is written under samples, the same key the AO writer uses for its quality
// parameter.
JsonMemberList CollectCoronaCurvatureParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"samplesCount", L"samples"),
        Plain(L"rayDirectionality", L"ray_directionality"),
        Plain(L"distanceMultiplier", L"distance_multiplier"),
        Plain(L"baseColor", L"base_color"),
        Plain(L"convexColor", L"convex_color"),
        Plain(L"concaveColor", L"concave_color"),
        Plain(L"colorSpread", L"color_spread"),
        Plain(L"affectedBump", L"affected_bump"),
        Plain(L"baseTexmapOn", L"base_map_on"),
        Plain(L"convexTexmapOn", L"convex_map_on"),
        Plain(L"concaveTexmapOn", L"concave_map_on"),
        Plain(L"distanceTexmapOn", L"distance_map_on"),
    };
    return WriteParamRows(map, rows);
}

JsonMemberList CollectCoronaFrontBackParams(Animatable* map)
{
    // The colour keys keep the host's camel case: readers of the package expect them so.
    static const ParamRow rows[] = {
        Plain(L"frontColor", L"frontColor"),
        Plain(L"backColor", L"backColor"),
        Plain(L"frontTexmapOn", L"front_on"),
        Plain(L"backTexmapOn", L"back_on"),
    };
    // The texmap toggles use the short keys front_on and back_on.
    return WriteParamRows(map, rows);
}

// Shared by three dispatch rows: exact "coronamixtex", the host's exact "mix", and any name
// containing "coronamix".
JsonMemberList CollectCoronaMixParams(Animatable* map)
{
    // Holds both the top/bottom colour names and color1/color2, so one table serves maps that name
    // their two inputs either way.
    static const ParamRow rows[] = {
        Plain(L"mixOperation", L"mix_operation"),
        Plain(L"mixAmount", L"mix_amount"),
        Plain(L"mixInSRgb", L"mix_in_srgb"),
        Plain(L"colorTop", L"color_top"),
        Plain(L"colorBottom", L"color_bottom"),
        Plain(L"color1", L"color1"),
        Plain(L"color2", L"color2"),
        Plain(L"multiplierTop", L"mult_top"),
        Plain(L"multiplierBottom", L"mult_bottom"),
        Plain(L"offsetTop", L"offset_top"),
        Plain(L"offsetBottom", L"offset_bottom"),
        Plain(L"texmapTopOn", L"texmap_top_on"),
        Plain(L"texmapBottomOn", L"texmap_bottom_on"),
        Plain(L"texmapMixOn", L"texmap_mix_on"),
    };
    return WriteParamRows(map, rows);
}

// Reached for "coronanormal" and "coronanormaltex". The strength row lists multiplier before
// strength, and both go out under the one key strength.
JsonMemberList CollectCoronaNormalParams(Animatable* map)
{
    // Newer versions name the strength "multiplier".
    static const ParamRow rows[] = {
        FirstOf(L"multiplier", L"strength", L"strength"),
        Plain(L"flipred", L"flip_red"),
        Plain(L"flipgreen", L"flip_green"),
        Plain(L"swapRedGreen", L"swap_rg"),
        Plain(L"addGamma", L"add_gamma"),
        Plain(L"additionalBumpOn", L"additional_bump_on"),
        Plain(L"additionalBumpStrength", L"additional_bump_strength"),
    };
    return WriteParamRows(map, rows);
}

// Reached only through the contains row "roundedge".
JsonMemberList CollectCoronaRoundEdgeParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"radius", L"radius"),
        Plain(L"mode", L"mode"),
        Plain(L"samples", L"samples"),
    };
    return WriteParamRows(map, rows);
}

// Reached for "coronaselect" and "corona select"; the select material names are taken by an
// earlier row and go to a different writer.
JsonMemberList CollectCoronaSelectParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"selected", L"selected"),
        Plain(L"mapCount", L"map_count"),
    };
    return WriteParamRows(map, rows);
}

JsonMemberList CollectCoronaSkyParams(Animatable* map)
{
    // selectedSun is written under has_sun_node; the rawafake settings keep their prefix in their
    // keys.
    static const ParamRow rows[] = {
        Plain(L"turbidity", L"turbidity"),
        Plain(L"intensityMultiplier", L"intensity_multiplier"),
        Plain(L"GroundColor", L"ground_color"),
        Plain(L"HorizonBlur", L"horizon_blur"),
        Plain(L"skyModel", L"sky_model"),
        Plain(L"affectGround", L"affect_ground"),
        Plain(L"sunSelectionMode", L"sun_selection_mode"),
        Plain(L"altitude", L"altitude"),
        Plain(L"rawafakeHorizonColor", L"rawafake_horizon_color"),
        Plain(L"rawafakeZenithColor", L"rawafake_zenith_color"),
        Plain(L"rawafakeSundiskAmount", L"rawafake_sundisk_amount"),
        Plain(L"rawafakeSunsideAmount", L"rawafake_sunside_amount"),
        NodeSet(L"selectedSun", L"has_sun_node"),
    };
    return WriteParamRows(map, rows);
}

// Reached for "coronatilemap", "corona tilemap" and "corona tile map".
JsonMemberList CollectCoronaTileMapParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"tilePattern", L"tile_pattern"),
        Plain(L"tileColor", L"tile_color"),
        Plain(L"gapColor", L"gap_color"),
        Plain(L"tileWidth", L"tile_width"),
        Plain(L"tileHeight", L"tile_height"),
        Plain(L"tileWidthVariance", L"tile_width_variance"),
        Plain(L"tileHeightVariance", L"tile_height_variance"),
        Plain(L"gapThickness", L"gap_thickness"),
        Plain(L"cornerRadius", L"corner_radius"),
        Plain(L"tileTexmapOn", L"tile_texmap_on"),
        Plain(L"gapTexmapOn", L"gap_texmap_on"),
    };
    return WriteParamRows(map, rows);
}

// Three flags, each written under the snake-case form of its name.
JsonMemberList CollectCoronaTonemapControlParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"exposureAffected", L"exposure_affected"),
        Plain(L"lutAffected", L"lut_affected"),
        Plain(L"toneMappingAffected", L"tone_mapping_affected"),
    };
    return WriteParamRows(map, rows);
}

// Reached only through the contains row "triplanar".
JsonMemberList CollectCoronaTriplanarParams(Animatable* map)
{
    // Older and newer parameter names of one setting share a key; each one present writes.
    static const ParamRow rows[] = {
        Plain(L"useMapXForAll", L"use_map_x_for_all"),
        Plain(L"useXForAll", L"use_map_x_for_all"),
        Plain(L"blend", L"blend_amount"),
        Plain(L"space", L"corona_space"),
        Plain(L"blendingAmount", L"blend_amount"),
        Plain(L"blending", L"blend_amount"),
        Plain(L"uvwScale", L"scale"),
        Plain(L"scale", L"scale"),
        Plain(L"uvwOffsetX", L"offset_x"),
        Plain(L"uvwOffsetY", L"offset_y"),
        Plain(L"uvwOffsetZ", L"offset_z"),
        Plain(L"uvwRotateX", L"rotate_x"),
        Plain(L"uvwRotateY", L"rotate_y"),
        Plain(L"uvwRotateZ", L"rotate_z"),
        Plain(L"mappingSpace", L"mapping_space"),
    };
    // Example: a map that has both blend and blendingAmount writes blend_amount twice; in the same
    // way uvwScale and scale both give scale.
    return WriteParamRows(map, rows);
}

// Reached for "coronawire" and "corona wire"; alledges is written as all_edges.
JsonMemberList CollectCoronaWireParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"baseColor", L"base_color"),
        Plain(L"edgeColor", L"edge_color"),
        Plain(L"edgeWidthPixels", L"edge_width_pixels"),
        Plain(L"edgeWidthWorld", L"edge_width_world"),
        Plain(L"widthMode", L"width_mode"),
        Plain(L"alledges", L"all_edges"),
        Plain(L"edgesOn", L"edges_on"),
        Plain(L"verticesOn", L"vertices_on"),
        Plain(L"baseMapOn", L"base_map_on"),
    };
    return WriteParamRows(map, rows);
}

}  // namespace zv
