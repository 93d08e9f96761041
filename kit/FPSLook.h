#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

namespace hg::kit {

class GunHandler;

// First-person look: turns its object by the pointer's movement × the player's "Sensitivity" setting × the
// gun in hand's look sensitivity (its zoomed one while zooming), on both axes. Only a press that went down
// on the view itself turns it: one that began on a control (the zoom slider, a button) belongs to that
// control until it is released. On a touch screen every finger is its own: the fingers on the view turn it,
// the ones on controls do not.
class FPSLook : public engine::Component {
public:
    // The holder of the gun in hand; found above this object, else in the scene, when unset.
    engine::Ref<GunHandler> gunHandler;
    // Only while the pointer is pressed (a drag on a touch screen).
    bool whilePressed = true;
    float minPitch = -80.0f;
    float maxPitch = 80.0f;

    // The saved setting, read once at start.
    float playerSensitivity = 2.0f;

    void Start() override;
    void Update() override;

    // Degrees per unit of pointer axis this frame.
    float lookFactor() const;
    // This frame's movement of the presses that belong to the view, in units of the pointer axis.
    glm::vec2 lookAxes() const;
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

private:
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
};

} // namespace hg::kit
