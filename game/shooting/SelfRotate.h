#pragma once

#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>

namespace hg::game {

// Spins its object on show about its own vertical axis; a sideways drag of its collider turns it by hand, and
// a drag that ends going right (or standing still) sends the spin the other way.
class SelfRotate final : public engine::Component {
public:
    // Degrees per unit of "Mouse X" while dragged.
    float rotationSpeed = 0.2f;
    // Degrees per frame, not scaled by time.
    float autoRotateSpeed = 2.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Each frame the pointer drags this object's collider.
    void OnMouseDrag();
    // The drag on this object's collider ended.
    void OnMouseUp();

    HG_METHODS()

private:
    // The last drag frame's turn, in degrees.
    float XaxisRotation = 0.0f;
    // The local rotation it had when shown, given back when hidden.
    glm::quat initialRot{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace hg::game
