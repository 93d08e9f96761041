#include "kit/ActionCameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldLocal.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace hg::kit {

using engine::Time;

namespace {
// The world's one ActionCameraController, for the others of its world; weak, so a scene unloaded without
// ceremony leaves nothing dangling.
const engine::WorldLocal<engine::Ref<ActionCameraController>> current;
} // namespace

ActionCameraController* ActionCameraController::instance() {
    const engine::Ref<ActionCameraController>* ref = current.getOrNull();
    return ref ? ref->get() : nullptr;
}

void ActionCameraController::Awake() {
    current.in(world()) = *this;
    initialFixedDeltaTime_ = Time::fixedDeltaTime();
}

void ActionCameraController::OnDestroy() {
    if (current.in(world()).get() == this) {
        current.in(world()).reset();
    }
}

void ActionCameraController::startSlowMotion(float timeScale, float realSeconds) {
    timeManaged = true;
    timeScaleTarget = timeScale;
    Time::setTimeScale(timeScale);
    slowTimeDuration = realSeconds;
    slowTimeStart = Time::realtimeSinceStartup();
}

void ActionCameraController::Update() {
    if (!timeManaged && !restoring_) {
        return;
    }
    if (timeManaged && Time::realtimeSinceStartup() >= slowTimeStart + slowTimeDuration) {
        timeScaleTarget = 1.0f;
        timeManaged = false;
        restoring_ = true;
    }
    const float t = std::min(1.0f, kEaseRate * Time::unscaledDeltaTime());
    float scale = glm::mix(Time::timeScale(), timeScaleTarget, t);
    if (restoring_ && std::abs(scale - timeScaleTarget) < kRestoreSnap) {
        scale = timeScaleTarget;
        restoring_ = false;
    }
    Time::setTimeScale(scale);
    Time::setFixedDeltaTime(initialFixedDeltaTime_ * scale);
}

void ActionCameraController::LateUpdate() {
    if (!followLookAt || !targetHit) {
        return;
    }
    auto* target = lookAt.get();
    if (!target) {
        return;
    }
    const glm::vec3 focus = target->transform().position();
    glm::vec3 away = transform().position() - focus;
    if (glm::length(away) < 1e-4f) {
        away = glm::vec3(0.0f, 0.0f, -1.0f);
    }
    transform().setPosition(focus + glm::normalize(away) * baseDistance);
    transform().LookAt(focus);
}

void ActionCameraController::OnDisable() {
    // Nobody else brings the world back to speed.
    if (slowing()) {
        restoreNow();
    }
}

void ActionCameraController::restoreNow() {
    timeManaged = false;
    restoring_ = false;
    timeScaleTarget = 1.0f;
    Time::setTimeScale(1.0f);
    Time::setFixedDeltaTime(initialFixedDeltaTime_);
}

} // namespace hg::kit
