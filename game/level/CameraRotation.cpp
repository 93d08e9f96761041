#include "game/level/CameraRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/level/GameManagerScript.h"
#include "game/shooting/RigMotion.h"

#include <glm/gtc/quaternion.hpp>

namespace hg::game {

namespace {

// Below min gives min, above max gives max: a bound pair given the wrong way round yields min.
float clampTo(float v, float min, float max) {
    if (v < min) {
        return min;
    }
    if (v > max) {
        return max;
    }
    return v;
}

} // namespace

float CameraRotation::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) {
        angle += 360.0f;
    }
    if (angle > 360.0f) {
        angle -= 360.0f;
    }
    return clampTo(angle, min, max);
}

void CameraRotation::LateUpdate() {
    if (GameManagerScript* director = GameManagerScript::InScene()) {
        if (director->isPaused) {
            return;
        }
    } else if (!noDirectorLogged) {
        noDirectorLogged = true;
        engine::Debug::Logf("CameraRotation on '{}': no GameManagerScript on a \"Player\" object; orbiting "
                            "without a pause",
                            gameObject().name);
    }
    // A tenth of a degree per frame, whatever the frame's length.
    x -= 0.1f;
    distanceCurrent = clampTo(distanceCurrent, distanceMin, distanceMax);
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    rotation::placeOnOrbit(transform(), target->transform().position(), y, x, distanceCurrent);
}

} // namespace hg::game
