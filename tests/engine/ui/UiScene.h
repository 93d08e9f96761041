#pragma once

#include "support/TestWorld.h"

#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace hg::test {

// A world with canvases built on demand; the screen is the 1280x720 reference unless a test resizes it, and
// it is put back afterwards.
struct UiScene {
    TestWorld world;
    engine::InputSystem& input = world.service<engine::InputSystem>();

    UiScene() { world.MakeCurrent(); }
    ~UiScene() { engine::Screen::SetSize(1280, 720); }

    engine::Canvas& canvas(const std::string& name, int order = 0) {
        auto& g = world.CreateGameObject(name);
        auto& c = g.AddComponent<engine::Canvas>();
        c.sortingOrder = order;
        g.AddComponent<engine::RectTransform>();
        return c;
    }
    // An element at a point of its parent, in reference pixels from the parent's bottom left.
    engine::RectTransform& element(const std::string& name, engine::Component& parent, glm::vec2 center,
                                   glm::vec2 size) {
        auto& g = world.CreateGameObject(name, &parent.transform());
        auto& rt = g.AddComponent<engine::RectTransform>();
        rt.place({0, 0}, center, size);
        return rt;
    }
    // A button with its image, counting its clicks.
    engine::Button& button(const std::string& name, engine::Component& parent, glm::vec2 center,
                           glm::vec2 size, int* clicks) {
        auto& rt = element(name, parent, center, size);
        rt.gameObject().AddComponent<engine::Image>();
        auto& b = rt.gameObject().AddComponent<engine::Button>();
        if (clicks) {
            b.onClick.AddListener([clicks] { ++*clicks; });
        }
        return b;
    }
};

} // namespace hg::test
