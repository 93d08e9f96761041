/*
 * Resolves an element's anchors, pivot and offsets into a rectangle. rect() and parentRectOf()
 * call each other up the hierarchy until a Canvas or the topmost object ends the recursion.
 * Nothing is cached, so each call sees the fields as they are now.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace hg::engine {

namespace {
// The rectangle children of `g` lay out in: its canvas's, or its own.
Rect parentRectOf(const GameObject& g) {
    if (auto* c = g.GetComponent<Canvas>()) {
        return c->rect();
    }
    if (auto* rt = g.GetComponent<RectTransform>()) {
        return rt->rect();
    }
    // An object with neither component is passed over, so plain grouping objects don't disturb the
    // layout.
    if (auto* p = g.transform().Parent()) {
        return parentRectOf(p->gameObject());
    }
    return {0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight};
}
} // namespace

Rect RectTransform::rect() const {
    const GameObject& g = gameObject();
    if (auto* c = g.GetComponent<Canvas>()) {
        return c->rect();
    }
    const Transform* parent = g.transform().Parent();
    const Rect p = parent ? parentRectOf(parent->gameObject())
                          : Rect{0, 0, Canvas::kReferenceWidth, Canvas::kReferenceHeight};
    const glm::vec2 lo = p.position() + anchorMin * p.size();
    const glm::vec2 hi = p.position() + anchorMax * p.size();
    const glm::vec2 size = hi - lo + sizeDelta;
    // Default anchors and pivot in a 1280x720 parent put the pivot at (640, 360); a 100x100
    // element then starts at (590, 310).
    const glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    const glm::vec2 min = pivotAt - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
    const Canvas* c = canvas();
    return c ? c->CanvasToScreen(rect()) : rect();
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

} // namespace hg::engine
