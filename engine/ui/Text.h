#pragma once

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace hg::engine {

// A line or block of text on a canvas. Its drawn colour is its own colour times the colour of its font's
// material, which every text in that font shares (fading the material fades them all).
class Text final : public Graphic {
public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

    std::string text;
    FontRef font; // none: the renderer's default font
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    glm::vec4 DrawColor() const { return font && font->material ? color * font->material->color : color; }
};

} // namespace hg::engine
