#pragma once

#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextAnchor.h"

#include <glm/vec4.hpp>

#include <string>

namespace hg::engine {

// How an immediate-mode control looks in one state.
struct GUIStyleState {
    TextureRef background;
    glm::vec4 textColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// The look of an immediate-mode control: backgrounds for its normal, hovered and pressed states and its text.
class GUIStyle {
public:
    std::string name;
    GUIStyleState normal;
    GUIStyleState hover;  // no background: the normal one
    GUIStyleState active; // pressed; no background: the normal one
    FontRef font;         // none: the skin's font
    int fontSize = 0;     // 0: the font's own size
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;

    GUIStyle() = default;
    explicit GUIStyle(std::string n) : name(std::move(n)) {}

    // The style that draws nothing of its own.
    static const GUIStyle& None();
};

} // namespace hg::engine
