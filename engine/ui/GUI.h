#pragma once

#include "engine/ui/GUISkin.h"
#include "engine/ui/GuiDrawCommand.h"
#include "engine/ui/Rect.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>

namespace hg::engine {

// Static facade of the immediate-mode GUI, for OnGUI: rectangles are screen pixels from the top left.
// GUI::Button is true in the pass in which a click lands in it; see GuiSystem. A style given by name comes
// from the current skin (GUI::skin(), or the default skin).
struct GUI {
    static glm::vec4 color();
    static void setColor(const glm::vec4& c);
    static glm::vec4 BackgroundColor();
    static void SetBackgroundColor(const glm::vec4& c);
    static glm::vec4 ContentColor();
    static void SetContentColor(const glm::vec4& c);
    static bool enabled();
    static void SetEnabled(bool on);
    static GUISkinRef Skin();
    static void SetSkin(GUISkinRef s);

    static bool Button(const Rect& r, const std::string& text);
    static bool Button(const Rect& r, const std::string& text, const GUIStyle& style);
    static bool Button(const Rect& r, const std::string& text, std::string_view styleName);
    static bool Button(const Rect& r, const TextureRef& image, const GUIStyle& style);
    static void Label(const Rect& r, const std::string& text);
    static void Label(const Rect& r, const std::string& text, const GUIStyle& style);
    static void Label(const Rect& r, const std::string& text, std::string_view styleName);
    static void Box(const Rect& r, const std::string& text);
    static void Box(const Rect& r, const std::string& text, const GUIStyle& style);
    static void DrawTexture(const Rect& r, const TextureRef& texture,
                            ScaleMode mode = ScaleMode::StretchToFill);
};

} // namespace hg::engine
