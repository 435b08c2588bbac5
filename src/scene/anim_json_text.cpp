/*
 * Builds animation.json as text in three pieces the caller joins: the head opening the nodes
 * array, one record per node, and the tail. A node record holds the rest transform, nine key
 * curves grouped as three channels of x, y, z, and optional shear and lens members; numbers other
 * than integers go through FormatAnimNumber.
 */
#include "scene/anim_json_text.h"

#include "buildinfo/build_facts.h"
#include "json/json_text.h"
#include "scene/anim_number.h"

namespace zv {

namespace {

const char* const kChannels[3] = {"location", "rotation_euler", "scale"};

void AppendKeys(std::string& text, const std::vector<CurveKey>& keys)
{
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0)
            text += ',';
        // Each key is a three-element array, e.g. [12,0.5,0] for frame 12, value 0.5, slope 0.
        text += '[' + std::to_string(keys[i].frame) + ',' + FormatAnimNumber(keys[i].value) + ',' +
                FormatAnimNumber(keys[i].slope) + ']';
    }
}

}  // namespace

std::string AnimFileHead(int framesPerSecond, std::int32_t firstFrame, std::int32_t lastFrame)
{
    return "{\"format\":\"zentrova-animation\",\"version\":1,\"fps\":" + std::to_string(framesPerSecond) +
           ",\"frame_start\":" + std::to_string(firstFrame) + ",\"frame_end\":" + std::to_string(lastFrame) +
           ",\"units\":\"m\",\"rotation_mode\":\"XYZ\","
           "\"tolerance\":{\"location_m\":1e-05,\"rotation_rad\":1e-05,\"scale\":1e-05},"
           "\"source\":\"3ds Max " +
           std::to_string(HostYear()) + " / Zentrova " + ToUtf8(GetVersionString()) + "\",\"nodes\":[";
}

// Commas between node records are not added here; the caller writes them.
std::string AnimNodeRecordText(const AnimNodeRecord& node)
{
    std::string text =
        "\n{\"name\":\"" + ToUtf8(EscapeJsonString(node.name)) + "\",\"kind\":\"" + node.kind + "\",\"rest\":[";
    for (size_t i = 0; i < node.rest.values.size(); ++i) {
        if (i > 0)
            text += ',';
        text += FormatAnimNumber(node.rest.values[i]);
    }
    text += "],\"curves\":{";
    for (int channel = 0; channel < 3; ++channel) {
        if (channel > 0)
            text += ',';
        text += std::string("\"") + kChannels[channel] + "\":[";
        for (int axis = 0; axis < 3; ++axis) {
            if (axis > 0)
                text += ',';
            text += '[';
            // The curve index is channel * 3 + axis, so rotation_euler y (channel 1, axis 1) reads
            // curves[4].
            AppendKeys(text, node.curves[channel * 3 + axis]);
            text += ']';
        }
        text += ']';
    }
    text += '}';
    if (node.shear)
        text += ",\"shear\":true";
    if (!node.lens.empty()) {
        text += ",\"lens\":{\"angle_x\":[";
        AppendKeys(text, node.lens);
        text += "]}";
    }
    text += '}';
    return text;
}

std::string AnimFileTail() { return "\n]}\n"; }

}  // namespace zv
