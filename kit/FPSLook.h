#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

namespace hg::kit {

class GunHandler;

// First-person look: turns its object by the pointer's movement × the player's "Sensitivity" setting × the
// gun in hand's look sensitivity (its zoomed one while zooming), on both axes. Only a press that went down
// on the view itself turns it: one that began on a control (the zoom slider, a button) belongs to that
// control until it is released. On a touch screen every finger is its own: the fingers on the view turn it,
// the ones on controls do not.
//
// The horizon stays level whatever the object it rides on does: the view takes its carrier's heading and
// elevation, then turns by the look's yaw about the world's up axis and by its pitch about its own horizontal
// axis, and never rolls. The pitch limits hold against the horizon. A rotation set on the view from outside
// (a scripted look-at) is taken over as the look's new yaw and pitch.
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

    // The settings slider's range. A saved value outside it (a hand-edited file, say) reads as the nearest
    // end, so the view can neither freeze, turn backwards nor spin; one that is not a number reads as 2.
    static constexpr float kMinSensitivity = 0.5f;
    static constexpr float kMaxSensitivity = 5.0f;
    static constexpr float kDefaultSensitivity = 2.0f;
    static float PlayableSensitivity(float saved);

    void Start() override;
    void Update() override;
    // Again after everything has moved, so the view follows its carrier's turn in the same frame.
    void LateUpdate() override;

    // Degrees per unit of pointer axis this frame.
    float LookFactor() const;
    // This frame's movement of the presses that belong to the view, in units of the pointer axis.
    glm::vec2 LookAxes() const;
    // Degrees away from the carrier's heading and, downward positive, from its elevation.
    float yaw() const { return yaw_; }
    float Pitch() const { return pitch_; }

private:
    struct Heading {
        float yaw;   // degrees about the world's up axis, 0 along +Z
        float pitch; // degrees below the horizon
    };
    Heading CarrierHeading() const;
    // Reads the look's yaw and pitch back from the view's rotation when someone else has set it.
    void AdoptOutsideTurn();
    void Aim();

    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    glm::quat written_{1.0f, 0.0f, 0.0f, 0.0f};
    bool aimed_ = false;
};

} // namespace hg::kit
