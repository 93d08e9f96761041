/*
 * Builds the pieces of a screen by stacking small helpers: element makes a placed object, image
 * and label give it something to show, and the button and card functions combine these. Each call
 * creates its objects in the world under the given parent and returns a reference to the part a
 * caller is likely to change. Captions and icons ignore the pointer, so a tap on them goes to the
 * control behind.
 */
#include "content/ui/UiParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <memory>

namespace hg::content {

using engine::GameObject;
using engine::World;

GameObject& canvas(World& w, const char* name, int order, bool active) {
    GameObject& g = w.CreateGameObject(name);
    g.AddComponent<engine::Canvas>().sortingOrder = order;
    g.AddComponent<engine::RectTransform>().Stretch();
    g.SetActive(active);
    return g;
}

// `at` is measured from the parent's bottom left corner, and the callers here treat it as the
// element's centre: a child that fills its parent is placed at size * 0.5.
GameObject& element(World& w, const std::string& name, GameObject& parent, glm::vec2 at, glm::vec2 size) {
    GameObject& g = w.CreateGameObject(name, &parent.transform());
    g.AddComponent<engine::RectTransform>().place({0, 0}, at, size);
    return g;
}

engine::Image& image(GameObject& g, const glm::vec4& colour, bool catchesPointer) {
    auto& img = g.AddComponent<engine::Image>();
    img.color = colour;
    img.raycastTarget = catchesPointer;
    return img;
}

engine::Text& label(World& w, const std::string& name, GameObject& parent, glm::vec2 at, glm::vec2 size,
                    const std::string& text, int fontSize, const glm::vec4& colour) {
    GameObject& g = element(w, name, parent, at, size);
    auto& t = g.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.color = colour;
    t.raycastTarget = false;
    return t;
}

engine::Button& button(World& w, const char* name, GameObject& parent, glm::vec2 at, glm::vec2 size,
                       const std::string& caption, const glm::vec4& colour) {
    GameObject& g = element(w, name, parent, at, size);
    image(g, colour);
    label(w, "Caption", g, size * 0.5f, size, caption, 26);
    return g.AddComponent<engine::Button>();
}

GameObject& dimPanel(World& w, GameObject& screen, float darkness) {
    GameObject& panel = w.CreateGameObject("Panel", &screen.transform());
    panel.AddComponent<engine::RectTransform>().Stretch();
    // Black, with the darkness as its alpha; the default of image() makes it catch the pointer.
    image(panel, {0.0f, 0.0f, 0.0f, darkness});
    return panel;
}

const engine::FontRef& boldFont() {
    // Loaded on the first call and then shared, so all bold texts hold the same font.
    static const engine::FontRef font = std::make_shared<engine::Font>("DejaVuSans-Bold", 28);
    return font;
}

engine::Text& bold(engine::Text& t) {
    t.font = boldFont();
    return t;
}

GameObject& card(World& w, const std::string& name, GameObject& parent, glm::vec2 at, glm::vec2 size,
                 const glm::vec4& colour) {
    GameObject& g = element(w, name, parent, at, size);
    image(g, colour);
    return g;
}

engine::Image& iconImage(World& w, const std::string& name, GameObject& parent, glm::vec2 at, glm::vec2 size,
                         Icon icon, const glm::vec4& colour) {
    GameObject& g = element(w, name, parent, at, size);
    auto& img = image(g, colour, false);
    // 96 by 96 is the size the icon textures are drawn at (kSize in Icons.cpp); the two must
    // change together.
    img.sprite = engine::makeSprite(name, 96, 96, makeIcon(icon));
    return img;
}

engine::Button& iconButton(World& w, const char* name, GameObject& parent, glm::vec2 at, glm::vec2 size,
                           Icon icon, const glm::vec4& colour, const std::string& caption) {
    GameObject& g = element(w, name, parent, at, size);
    image(g, colour);
    if (caption.empty()) {
        const float side = 0.62f * std::min(size.x, size.y);
        iconImage(w, "Icon", g, size * 0.5f, {side, side}, icon);
    } else {
        // With a caption the icon moves up to make room. On a 100 x 100 button it covers heights
        // 37 to 87 and the caption 5 to 35, so they do not meet.
        const float side = 0.5f * std::min(size.x, size.y);
        iconImage(w, "Icon", g, {size.x * 0.5f, size.y * 0.62f}, {side, side}, icon);
        auto& t = label(w, "Caption", g, {size.x * 0.5f, size.y * 0.2f}, {size.x, size.y * 0.3f}, caption,
                        static_cast<int>(size.y * 0.17f));
        t.font = boldFont();
    }
    return g.AddComponent<engine::Button>();
}

engine::Button& wideButton(World& w, const char* name, GameObject& parent, glm::vec2 at, glm::vec2 size,
                           Icon icon, const std::string& caption, const glm::vec4& colour) {
    GameObject& g = element(w, name, parent, at, size);
    image(g, colour);
    // The sizes here follow from the height. For 300 x 80 the icon is 44.8 wide and centred at 40,
    // the text starts at 62.4, and a margin of 20 on the right leaves it 217.6.
    const float side = 0.56f * size.y;
    const float iconX = 0.5f * size.y;
    iconImage(w, "Icon", g, {iconX, size.y * 0.5f}, {side, side}, icon);
    const float textLeft = iconX + side * 0.5f;
    // The caption keeps clear of the button's right edge: its size comes down until the line fits, at about
    // 0.9 of the size per character of the bold face's capitals.
    const float room = size.x - textLeft - 0.25f * size.y;
    // In that example ten characters fit at 217.6 / 9 = 24.2, which is below 0.4 of the height
    // (32) and the cap of 44, so the caption gets size 24. Counting at least one character keeps
    // an empty caption from dividing by zero.
    const float fits = room / (0.9f * static_cast<float>(std::max<std::size_t>(caption.size(), 1)));
    auto& t = label(w, "Caption", g, {textLeft + room * 0.5f, size.y * 0.5f}, {room, size.y}, caption,
                    static_cast<int>(std::min({size.y * 0.4f, 44.0f, fits})));
    t.font = boldFont();
    return g.AddComponent<engine::Button>();
}

} // namespace hg::content
