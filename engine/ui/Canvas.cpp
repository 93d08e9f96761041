/*
 * Maps between reference and screen pixels by one scale factor, computed afresh from Screen on
 * each call so that a resize needs no notification, and walks the objects that belong to a canvas.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace hg::engine {

float Canvas::ScaleFactor() const {
    const float w = std::log2(static_cast<float>(Screen::Width()) / kReferenceWidth);
    const float h = std::log2(static_cast<float>(Screen::height()) / kReferenceHeight);
    const float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
    // At 2560x720 with a match of 0.5, w is 1 and h is 0, so the factor is 2^0.5, about 1.41.
    return std::exp2(w + (h - w) * m);
}

glm::vec2 Canvas::size() const {
    return glm::vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::height())) /
           ScaleFactor();
}

Rect Canvas::CanvasToScreen(const Rect& r) const {
    const float s = ScaleFactor();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

namespace {
void visit(GameObject& g, const std::function<void(GameObject&)>& fn) {
    // An inactive object hides its whole subtree, since the walk stops before its children.
    if (!g.Alive() || !g.activeInHierarchy()) {
        return;
    }
    fn(g);
    for (auto* child : g.transform().Children()) {
        // Only children are tested for a Canvas, so the walk can start at a canvas's own object.
        if (!child->gameObject().GetComponent<Canvas>()) {
            visit(child->gameObject(), fn);
        }
    }
}
} // namespace

void Canvas::Awake() {
    world().service<UiSystem>();
}

void Canvas::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    visit(gameObject(), fn);
}

} // namespace hg::engine
