#pragma once

#include "support/TestWorld.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/GuiSystem.h"
#include "engine/ui/Rect.h"

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace hg::test {

// A button as the GUI pass drew it: its style and rectangle.
struct DrawnButton {
    std::string style;
    engine::Rect rect;
    friend bool operator==(const DrawnButton&, const DrawnButton&) = default;
};

inline void PrintTo(const DrawnButton& b, std::ostream* os) {
    *os << b.style << " (" << b.rect.x << ", " << b.rect.y << ", " << b.rect.width << ", " << b.rect.height
        << ")";
}

// A skin holding styles of these names, each with nothing to draw.
inline engine::GUISkinRef skinWith(std::initializer_list<const char*> styles) {
    auto skin = std::make_shared<engine::GUISkin>();
    skin->name = "menu";
    for (const char* name : styles) {
        skin->AddStyle(engine::GUIStyle(name));
    }
    return skin;
}

// The buttons of the last GUI pass, in drawing order.
inline std::vector<DrawnButton> drawnButtons(engine::World& w) {
    std::vector<DrawnButton> out;
    for (const auto& c : w.service<engine::GuiSystem>().Commands()) {
        if (c.kind == engine::GuiDrawCommand::Kind::Button) {
            out.push_back({c.styleName, c.rect});
        }
    }
    return out;
}

// The textures of the last GUI pass, by name, in drawing order.
inline std::vector<std::string> drawnTextures(engine::World& w) {
    std::vector<std::string> out;
    for (const auto& c : w.service<engine::GuiSystem>().Commands()) {
        if (c.kind == engine::GuiDrawCommand::Kind::Texture && c.texture) {
            out.push_back(c.texture->name);
        }
    }
    return out;
}

// Clicks the middle of a GUI rectangle through the input layer, as a player would, and lets the frames run.
inline void press(engine::World& w, const engine::Rect& r) {
    w.service<engine::InputSystem>().script().click(engine::GuiSystem::GuiToScreen(r.Center()));
    w.step(3);
}

// The button of that style in the last pass; an empty rectangle when it was not drawn.
inline engine::Rect buttonRect(engine::World& w, const std::string& style) {
    for (const DrawnButton& b : drawnButtons(w)) {
        if (b.style == style) {
            return b.rect;
        }
    }
    ADD_FAILURE() << "no button '" << style << "' drawn";
    return {};
}

inline void pressButton(engine::World& w, const std::string& style) {
    press(w, buttonRect(w, style));
}

} // namespace hg::test
