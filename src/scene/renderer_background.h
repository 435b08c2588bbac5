// The current renderer's own background settings (source, colour and map), as
// the renderer reports them to the host's script engine. Renderers without a
// background source (the host's scanline, V-Ray) give none.
#pragma once

#include <max.h>

#include <string>

namespace zv {

struct RendererBackground {
    std::wstring source;  // as the script printed it; never empty
    std::wstring color;   // "r,g,b" divided by 255, or empty
    std::wstring handle;  // the background map's animatable handle as text, or empty
};

// False when the renderer gives no background source or the answer has another shape.
bool ReadRendererBackground(RendererBackground& background);
// The texture map that the handle text names; null when the text is not an
// unsigned 64-bit decimal number or names no texture map.
Texmap* FindBackgroundTexmap(const std::wstring& handleText);

}  // namespace zv
