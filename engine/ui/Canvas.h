#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

#include <functional>

namespace hg::engine {

class GameObject;

// The root of a piece of retained UI. It lays out its elements at the 1280x720 reference resolution and
// scales them to the screen, blending between matching the width (0) and the height (1) on a log scale so
// that a wider or taller screen keeps the layout's proportions. Higher sortingOrder draws above and takes the
// pointer first. A canvas below another canvas is a canvas of its own with its own order, covering the
// screen.
class Canvas final : public Component {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    int sortingOrder = 0;
    float matchWidthOrHeight = 0.5f;

    // Screen pixels per reference pixel.
    float ScaleFactor() const;
    // The canvas's extent in reference pixels (1280x720 on a 16:9 screen).
    glm::vec2 size() const;
    Rect rect() const { return {0, 0, size().x, size().y}; }
    glm::vec2 ScreenToCanvas(glm::vec2 screen) const { return screen / ScaleFactor(); }
    Rect CanvasToScreen(const Rect& r) const;

    // Every active object drawn by this canvas, back to front (depth first in child order), this canvas's own
    // object first; objects under a nested canvas belong to that one.
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;

    // Makes sure the world's UiSystem exists, so the canvas takes the pointer from the next input step.
    void Awake() override;
};

} // namespace hg::engine
