// The colour management and the renderer's displacement settings, as the
// host's script engine reports them for the scene package.
#pragma once

#include <string>

namespace zv {

struct ColorPipelineInfo {
    std::wstring mode = L"unknown";
    std::wstring renderingSpace;
    float displayGamma = 2.2f;
};

struct RendererDisplacementInfo {
    bool found = false;
    float amount = 1.0f;
    bool relative = true;
};

// Parts the script could not read keep their defaults.
ColorPipelineInfo QueryColorPipeline();
// Not found unless the renderer gives a numeric amount.
RendererDisplacementInfo QueryRendererDisplacement();

}  // namespace zv
