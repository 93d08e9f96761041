#pragma once

#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

#include <glm/vec4.hpp>

#include <string>

namespace hg::engine {

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

// One thing the immediate-mode GUI drew in a pass, in drawing order, for the renderer to draw after the pass
// and for tests to read. Rectangles are screen pixels from the top left, y down.
struct GuiDrawCommand {
    enum class Kind { Texture, Box, Button, Label };
    enum class State { Normal, Hover, Active };

    Kind kind = Kind::Texture;
    Rect rect;
    TextureRef texture;    // DrawTexture's texture, or the style's background for the state
    glm::vec4 color{1.0f}; // GUI::color times GUI::backgroundColor for backgrounds and textures
    std::string text;
    glm::vec4 textColor{1.0f}; // the style's text colour times GUI::color times GUI::contentColor
    std::string styleName;
    FontRef font;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    ScaleMode scaleMode = ScaleMode::StretchToFill;
    State state = State::Normal;
    bool enabled = true; // GUI::enabled at the call: a disabled control is drawn dimmed and ignores clicks
};

} // namespace hg::engine
