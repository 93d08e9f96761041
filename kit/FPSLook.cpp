#include "kit/FPSLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefsService.h"
#include "engine/ui/UiSystem.h"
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

void FPSLook::Start() {
    const float saved = engine::PlayerPrefs::GetFloat("Sensitivity", 2.0f);
    if (std::isfinite(saved)) {
        playerSensitivity = saved;
    } else {
        engine::Debug::Log("FPSLook: saved Sensitivity is not a number, using 2");
        playerSensitivity = 2.0f;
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

glm::vec2 FPSLook::lookAxes() const {
    const auto& input = world().service<engine::InputSystem>();
    const auto* ui = world().findService<engine::UiSystem>();
    auto ownsView = [ui](int pointer) { return !(ui && ui->capturesPointer(pointer)); };
    glm::vec2 moved{0.0f};
    if (!input.touches().empty()) {
        // Fingers, each on its own; the first one's mouse stand-in would count it twice.
        for (const engine::Touch& t : input.touches()) {
            if (ownsView(t.fingerId)) {
                moved += t.deltaPosition;
            }
        }
    } else if ((!whilePressed || input.mouseButton(0)) && ownsView(engine::PointerEvent::kMousePointer)) {
        moved = input.pointerDelta();
    }
    return moved * engine::InputSystem::kMouseAxisScale;
}

void FPSLook::Update() {
    const glm::vec2 axes = lookAxes();
    const float dx = axes.x;
    const float dy = axes.y;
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
