#pragma once

#include "engine/core/Component.h"

namespace hg::game {

// Lets the player turn its object (a weapon or animal on show) by dragging its collider sideways.
class MouseDragRotate final : public engine::Component {
public:
    // Degrees per unit of "Mouse X".
    float rotationSpeed = 0.2f;

    // Makes sure presses on colliders are followed in this scene.
    void Awake() override;
    // Each frame the pointer drags this object's collider.
    void OnMouseDrag();

    HG_METHODS()
};

} // namespace hg::game
