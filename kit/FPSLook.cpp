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

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace hg::kit {

namespace {

// Degrees into [-180, 180).
float signedAngle(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    return (a < 0.0f ? a + 360.0f : a) - 180.0f;
}

// Where a frame with these forward and up axes points: its heading about the world's up axis and its angle
// below the horizon. Looking straight up or down, the heading is the one its top (or bottom) faces.
glm::vec2 headingOf(const glm::vec3& forward, const glm::vec3& up) {
    const float pitch = glm::degrees(std::asin(std::clamp(-forward.y, -1.0f, 1.0f)));
    glm::vec2 level(forward.x, forward.z);
    if (glm::length(level) < 1e-4f) {
        level = forward.y < 0.0f ? glm::vec2(up.x, up.z) : -glm::vec2(up.x, up.z);
    }
    return {glm::degrees(std::atan2(level.x, level.y)), pitch};
}

} // namespace

float FPSLook::PlayableSensitivity(float saved) {
    return std::isnan(saved) ? kDefaultSensitivity : std::clamp(saved, kMinSensitivity, kMaxSensitivity);
}

void FPSLook::Start() {
    const float saved = engine::PlayerPrefs::GetFloat("Sensitivity", kDefaultSensitivity);
    playerSensitivity = PlayableSensitivity(saved);
    if (playerSensitivity != saved) {
        engine::Debug::Logf("FPSLook: saved Sensitivity {} is outside {}..{}, using {}", saved,
                            kMinSensitivity, kMaxSensitivity, playerSensitivity);
    }
    if (!gunHandler.WasSet()) {
        GunHandler* found = gameObject().GetComponentInParent<GunHandler>();
        gunHandler = found ? found : world().FindObjectOfType<GunHandler>();
    }
    AdoptOutsideTurn();
}

FPSLook::Heading FPSLook::CarrierHeading() const {
    const engine::Transform* carrier = transform().Parent();
    if (!carrier) {
        return {0.0f, 0.0f};
    }
    const glm::vec2 h = headingOf(carrier->Forward(), carrier->Up());
    return {h.x, h.y};
}

void FPSLook::AdoptOutsideTurn() {
    if (aimed_ && transform().localRotation == written_) {
        return;
    }
    const Heading carrier = CarrierHeading();
    const glm::vec2 own = headingOf(transform().Forward(), transform().Up());
    yaw_ = signedAngle(own.x - carrier.yaw);
    pitch_ = own.y - carrier.pitch;
}

void FPSLook::Aim() {
    const Heading carrier = CarrierHeading();
    // The limits hold against the horizon, wherever the carrier points.
    const float pitch = std::clamp(carrier.pitch + pitch_, minPitch, maxPitch);
    pitch_ = pitch - carrier.pitch;
    // Yaw about the world's up axis, then pitch about the view's own level right axis: no roll.
    transform().SetRotation(engine::Transform::FromEuler({pitch, carrier.yaw + yaw_, 0.0f}));
    written_ = transform().localRotation;
    aimed_ = true;
}

float FPSLook::LookFactor() const {
    float gunSensitivity = 1.0f;
    if (auto* handler = gunHandler.get()) {
        if (Gun* gun = handler->currentGun.get()) {
            gunSensitivity = gun->LookSensitivity();
        }
    }
    return playerSensitivity * gunSensitivity;
}

glm::vec2 FPSLook::LookAxes() const {
    const auto& input = world().service<engine::InputSystem>();
    const auto* ui = world().FindService<engine::UiSystem>();
    auto ownsView = [ui](int pointer) { return !(ui && ui->CapturesPointer(pointer)); };
    glm::vec2 moved{0.0f};
    if (!input.Touches().empty()) {
        // Fingers, each on its own; the first one's mouse stand-in would count it twice.
        for (const engine::Touch& t : input.Touches()) {
            if (ownsView(t.fingerId)) {
                moved += t.deltaPosition;
            }
        }
    } else if ((!whilePressed || input.MouseButton(0)) && ownsView(engine::PointerEvent::kMousePointer)) {
        moved = input.PointerDelta();
    }
    return moved * engine::InputSystem::kMouseAxisScale;
}

void FPSLook::Update() {
    AdoptOutsideTurn();
    const glm::vec2 axes = LookAxes();
    if (axes.x != 0.0f || axes.y != 0.0f) {
        const float k = LookFactor();
        yaw_ = signedAngle(yaw_ + axes.x * k);
        // Pointer up looks up: a negative pitch about +X.
        pitch_ -= axes.y * k;
    }
    Aim();
}

void FPSLook::LateUpdate() {
    AdoptOutsideTurn();
    Aim();
}

} // namespace hg::kit
