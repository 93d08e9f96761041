#include "kit/FPSLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefsService.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <algorithm>
#include <cmath>

namespace hg::kit {

namespace {
// Euler degrees in [0, 360) back to [-180, 180).
float signedAngle(float a) {
    return a >= 180.0f ? a - 360.0f : a;
}
} // namespace

float FPSLook::playableSensitivity(float saved) {
    return std::isnan(saved) ? kDefaultSensitivity : std::clamp(saved, kMinSensitivity, kMaxSensitivity);
}

void FPSLook::Start() {
    const float saved = engine::PlayerPrefs::GetFloat("Sensitivity", kDefaultSensitivity);
    playerSensitivity = playableSensitivity(saved);
    if (playerSensitivity != saved) {
        engine::Debug::Logf("FPSLook: saved Sensitivity {} is outside {}..{}, using {}", saved,
                            kMinSensitivity, kMaxSensitivity, playerSensitivity);
    }
    if (!gunHandler.wasSet()) {
        GunHandler* found = gameObject().GetComponentInParent<GunHandler>();
        gunHandler = found ? found : world().FindObjectOfType<GunHandler>();
    }
    const glm::vec3 e = transform().localEulerAngles();
    pitch_ = signedAngle(e.x);
    yaw_ = e.y;
}

float FPSLook::lookFactor() const {
    float gunSensitivity = 1.0f;
    if (auto* handler = gunHandler.get()) {
        if (Gun* gun = handler->currentGun.get()) {
            gunSensitivity = gun->lookSensitivity();
        }
    }
    return playerSensitivity * gunSensitivity;
}

void FPSLook::Update() {
    if (whilePressed && !engine::Input::GetMouseButton(0)) {
        return;
    }
    const float dx = engine::Input::GetAxis("Mouse X");
    const float dy = engine::Input::GetAxis("Mouse Y");
    if (dx == 0.0f && dy == 0.0f) {
        return;
    }
    const float k = lookFactor();
    yaw_ += dx * k;
    // Pointer up looks up: a negative pitch about +X.
    pitch_ = std::clamp(pitch_ - dy * k, minPitch, maxPitch);
    transform().setLocalEulerAngles({pitch_, yaw_, 0.0f});
}

} // namespace hg::kit
