/*
 * Forwards each static call to the current world's GuiSystem, which holds the state, records the
 * draw commands and decides clicks. The overloads differ only in where the style comes from: the
 * active skin's built-in one, the caller's own, or a lookup by name. Colours, the enabled flag and
 * the skin affect the controls called after them, until a new pass resets them.
 */
#include "engine/ui/GUI.h"

#include "engine/core/World.h"
#include "engine/ui/GuiSystem.h"

namespace hg::engine {

namespace {
GuiSystem& gui() {
    return World::Current().service<GuiSystem>();
}
} // namespace

glm::vec4 GUI::color() {
    return gui().color;
}
void GUI::setColor(const glm::vec4& c) {
    gui().color = c;
}
glm::vec4 GUI::BackgroundColor() {
    return gui().backgroundColor;
}
void GUI::SetBackgroundColor(const glm::vec4& c) {
    gui().backgroundColor = c;
}
glm::vec4 GUI::ContentColor() {
    return gui().contentColor;
}
void GUI::SetContentColor(const glm::vec4& c) {
    gui().contentColor = c;
}
bool GUI::enabled() {
    return gui().enabled;
}
void GUI::SetEnabled(bool on) {
    gui().enabled = on;
}
GUISkinRef GUI::Skin() {
    // Null while no skin has been set; the controls below use ActiveSkin(), which falls back to
    // the default skin.
    return gui().skin;
}
void GUI::SetSkin(GUISkinRef s) {
    // Setting null goes back to the default skin.
    gui().skin = std::move(s);
}

bool GUI::Button(const Rect& r, const std::string& text) {
    auto& g = gui();
    return g.button(r, text, nullptr, g.ActiveSkin().button);
}
bool GUI::Button(const Rect& r, const std::string& text, const GUIStyle& style) {
    return gui().button(r, text, nullptr, style);
}
bool GUI::Button(const Rect& r, const std::string& text, std::string_view styleName) {
    auto& g = gui();
    // An unknown name still gives a working button: GetStyle() logs it and returns the empty
    // style, and clicks depend on the rectangle alone.
    return g.button(r, text, nullptr, g.ActiveSkin().GetStyle(styleName));
}
bool GUI::Button(const Rect& r, const TextureRef& image, const GUIStyle& style) {
    // With empty text, the system records the button's background first and then the image as a
    // second command on top.
    return gui().button(r, {}, image, style);
}
void GUI::Label(const Rect& r, const std::string& text) {
    auto& g = gui();
    g.label(r, text, g.ActiveSkin().label);
}
void GUI::Label(const Rect& r, const std::string& text, const GUIStyle& style) {
    gui().label(r, text, style);
}
void GUI::Label(const Rect& r, const std::string& text, std::string_view styleName) {
    auto& g = gui();
    g.label(r, text, g.ActiveSkin().GetStyle(styleName));
}
void GUI::Box(const Rect& r, const std::string& text) {
    auto& g = gui();
    g.box(r, text, g.ActiveSkin().box);
}
void GUI::Box(const Rect& r, const std::string& text, const GUIStyle& style) {
    gui().box(r, text, style);
}
void GUI::DrawTexture(const Rect& r, const TextureRef& texture, ScaleMode mode) {
    gui().drawTexture(r, texture, mode);
}

} // namespace hg::engine
