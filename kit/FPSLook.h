#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hg::kit {

class GunHandler;

// First-person look: turns its object by the pointer's movement × the player's "Sensitivity" setting × the
// gun in hand's look sensitivity (its zoomed one while zooming), on both axes.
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
    static float playableSensitivity(float saved);

    void Start() override;
    void Update() override;

    // Degrees per unit of pointer axis this frame.
    float lookFactor() const;
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

private:
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
};

} // namespace hg::kit
