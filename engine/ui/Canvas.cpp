#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace hg::engine {

float Canvas::scaleFactor() const {
    const float w = std::log2(static_cast<float>(Screen::width()) / kReferenceWidth);
    const float h = std::log2(static_cast<float>(Screen::height()) / kReferenceHeight);
    const float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
    return std::exp2(w + (h - w) * m);
}

glm::vec2 Canvas::size() const {
    return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
           scaleFactor();
}

Rect Canvas::canvasToScreen(const Rect& r) const {
    const float s = scaleFactor();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

namespace {
void visit(GameObject& g, const std::function<void(GameObject&)>& fn) {
    if (!g.alive() || !g.activeInHierarchy()) {
        return;
    }
    fn(g);
    for (auto* child : g.transform().children()) {
        if (!child->gameObject().GetComponent<Canvas>()) {
            visit(child->gameObject(), fn);
        }
    }
}
} // namespace

void Canvas::Awake() {
    world().service<UiSystem>();
}

void Canvas::forEachObject(const std::function<void(GameObject&)>& fn) const {
    visit(gameObject(), fn);
}

} // namespace hg::engine
