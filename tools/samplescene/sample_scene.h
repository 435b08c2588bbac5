// A sample scene in the host stand-in with every kind of thing an export
// writes: host, Corona and V-Ray materials with nested maps, a multi-material
// over face ids, a found and a missing texture, displacement, lights with an
// IES file, a free and a target camera, an environment map, nested layers, a
// moving node, a renderable spline, two objects named "Box" and a saved scene
// file name.
#pragma once

#include <string>

namespace hostsim::samples {

// The files the scene refers to; `texture`, `ies` are written, `missingTexture` never is.
struct SampleSceneFiles {
    std::wstring folder;
    std::wstring sceneFile;  // the scene's saved path (not written)
    std::wstring texture;
    std::wstring missingTexture;
    std::wstring ies;
};

// Builds the scene in the (freshly reset) stand-in host and writes its
// texture and IES files into `folder`, which is created when missing.
SampleSceneFiles BuildSampleScene(const std::wstring& folder);

}  // namespace hostsim::samples
