#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

namespace hg::engine {

class Canvas;

// Where a UI element sits on its canvas, in reference pixels (1280x720 before the canvas scales to the
// screen), y up. The anchors pick a point or a span of the parent's rectangle (0..1 each way); sizeDelta adds
// to the span's size and anchoredPosition moves the pivot away from the anchor point. The parent is the
// nearest ancestor with a RectTransform, or the whole canvas.
class RectTransform final : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // A fixed-size element anchored at one point of its parent.
    void place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        anchorMin = anchorMax = anchor;
        anchoredPosition = position;
        sizeDelta = size;
    }
    // Covers the parent's rectangle exactly.
    void Stretch() {
        anchorMin = {0.0f, 0.0f};
        anchorMax = {1.0f, 1.0f};
        anchoredPosition = {0.0f, 0.0f};
        sizeDelta = {0.0f, 0.0f};
    }

    // In the canvas's units (reference pixels), origin at the canvas's bottom left.
    Rect rect() const;
    // In screen pixels, origin bottom left, y up.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(glm::vec2 screen) const { return ScreenRect().Contains(screen); }
    // The canvas this element is drawn on, or nullptr when it has none.
    Canvas* canvas() const;
};

} // namespace hg::engine
