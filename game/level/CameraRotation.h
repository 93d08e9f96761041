#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hg::engine {
class GameObject;
}

namespace hg::game {

// The orbit camera of the classic levels: after every frame's updates it turns a tenth of a degree further
// around `target` at a fixed pitch and distance, unless the director on the "Player" object is paused.
class CameraRotation final : public engine::Component {
public:
    // The point orbited.
    engine::Ref<engine::GameObject> target;
    float distanceMin = 10.0f;
    float distanceMax = 15.0f;
    // Bounds of the pitch, in degrees.
    float yMinLimit = -40.0f;
    float yMaxLimit = 80.0f;

    void LateUpdate() override;

    // `angle` brought within one turn of zero, then within [min, max].
    static float ClampAngle(float angle, float min, float max);

    float yaw() const { return x; }
    float Pitch() const { return y; }
    float distance() const { return distanceCurrent; }

private:
    float x = 0.0f;
    float y = 0.0f;
    float distanceCurrent = 0.0f;
    bool noDirectorLogged = false;
};

} // namespace hg::game
