/*
 * Runs the world's slow motion and places a camera near a fallen body. Update handles the clocks:
 * it eases the time scale toward its target, ends the window by real time and eases back to 1,
 * while HoldTime and ReleaseTime suspend that work around a pause. LateUpdate handles the picture
 * in two separate modes, a timed watch that switches the camera on and off and a lasting follow
 * once targetHit is set.
 */
#include "kit/ActionCameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldLocal.h"
#include "engine/render/Camera.h"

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
    const engine::Ref<ActionCameraController>* ref = current.GetOrNull();
    return ref ? ref->get() : nullptr;
}

void ActionCameraController::Awake() {
    current.in(world()) = *this;
    initialFixedDeltaTime_ = Time::fixedDeltaTime();
}

void ActionCameraController::OnDestroy() {
    // Clears the entry only if it still names this controller, so one that woke later and took the
    // place stays registered.
    if (current.in(world()).get() == this) {
        current.in(world()).Reset();
    }
}

void ActionCameraController::StartSlowMotion(float timeScale, float realSeconds) {
    timeManaged = true;
    timeScaleTarget = timeScale;
    Time::SetTimeScale(timeScale);
    slowTimeDuration = realSeconds;
    slowTimeStart = Time::realtimeSinceStartup();
}

void ActionCameraController::HoldTime() {
    // A second hold is ignored; otherwise it would overwrite the saved scale with the one set for
    // the pause.
    if (held_ || !Slowing()) {
        return;
    }
    held_ = true;
    heldScale_ = Time::timeScale();
    heldAt_ = Time::realtimeSinceStartup();
}

// Moving the window's start by the length of the pause keeps the remaining time: a 7 second window
// begun at 100, held at 103 and released at 113 now starts at 110 and ends at 117, with 4 seconds
// left.
bool ActionCameraController::ReleaseTime() {
    if (!held_) {
        return false;
    }
    held_ = false;
    // The window goes on from where the pause caught it.
    slowTimeStart += Time::realtimeSinceStartup() - heldAt_;
    Time::SetTimeScale(heldScale_);
    Time::SetFixedDeltaTime(initialFixedDeltaTime_ * heldScale_);
    return true;
}

void ActionCameraController::Update() {
    if (held_ || (!timeManaged && !restoring_)) {
        return;
    }
    // The end of the window only changes the target; restoring_ then keeps Update running until
    // normal speed is reached.
    if (timeManaged && Time::realtimeSinceStartup() >= slowTimeStart + slowTimeDuration) {
        timeScaleTarget = 1.0f;
        timeManaged = false;
        restoring_ = true;
    }
    // Uses unscaled time, or the slow motion would slow its own easing. The cap prevents
    // overshoot: at 60 frames per second t is 0.5 and halves the gap each frame, while at 30 or
    // fewer the target is reached in one.
    const float t = std::min(1.0f, kEaseRate * Time::unscaledDeltaTime());
    float scale = glm::mix(Time::timeScale(), timeScaleTarget, t);
    // Halving a gap does not close it, so the snap is what ends the restore. From 0.02 at 60
    // frames per second it takes seven frames.
    if (restoring_ && std::abs(scale - timeScaleTarget) < kRestoreSnap) {
        scale = timeScaleTarget;
        restoring_ = false;
    }
    Time::SetTimeScale(scale);
    // Scaling the step with the time keeps the number of physics steps per real second about the
    // same, so slow motion stays smooth.
    Time::SetFixedDeltaTime(initialFixedDeltaTime_ * scale);
}

void ActionCameraController::LateUpdate() {
    if (watchSeconds > 0.0f) {
        engine::GameObject* target = lookAt.get();
        // Comparing with the last watched object lets lookAt stay set without restarting the timer
        // every frame.
        if (target && target != watched_.get()) {
            watch(*target);
        }
        if (watchUntil_ >= 0.0) {
            // A body that no longer exists ends the watch early; the negative value marks that
            // none is running.
            if (Time::realtimeSinceStartup() >= watchUntil_ || !watched_.get()) {
                watchUntil_ = -1.0;
                if (auto* cam = gameObject().GetComponent<engine::Camera>()) {
                    cam->SetEnabled(false);
                }
            } else {
                PlaceToWatch(watched_->transform().position());
            }
        }
    }
    if (!followLookAt || !targetHit) {
        return;
    }
    auto* target = lookAt.get();
    if (!target) {
        return;
    }
    const glm::vec3 focus = target->transform().position();
    glm::vec3 away = transform().position() - focus;
    // A zero vector cannot be normalized, so a camera standing on the target gets a fixed
    // direction instead.
    if (glm::length(away) < 1e-4f) {
        away = glm::vec3(0.0f, 0.0f, -1.0f);
    }
    transform().SetPosition(focus + glm::normalize(away) * baseDistance);
    transform().LookAt(focus);
}

void ActionCameraController::watch(engine::GameObject& target) {
    // Remembered before the camera test, so an object without a camera is not tried again each
    // frame for the same body.
    watched_ = target;
    auto* cam = gameObject().GetComponent<engine::Camera>();
    if (!cam) {
        return;
    }
    // From where the player looks, so the picture shows the body as the player would walk up to it.
    const glm::vec3 focus = target.transform().position();
    const engine::Camera* view = engine::Camera::main();
    glm::vec3 away = (view ? view->transform().position() : transform().position()) - focus;
    // Height is dropped so the direction is level whatever the slope of the view; half of
    // baseDistance is added as height below. PlaceToWatch then pulls the camera to the exact
    // distance: for 5, about 4.47 out and 2.24 up.
    away.y = 0.0f;
    if (glm::length(away) < 1e-3f) {
        away = glm::vec3(0.0f, 0.0f, -1.0f);
    }
    transform().SetPosition(focus + glm::normalize(away) * baseDistance +
                            glm::vec3(0.0f, baseDistance * 0.5f, 0.0f));
    cam->SetEnabled(true);
    watchUntil_ = Time::realtimeSinceStartup() + watchSeconds;
    PlaceToWatch(focus);
}

// Keeps the camera's present direction from the body and corrects only the distance, so it trails
// a moving body without circling it.
void ActionCameraController::PlaceToWatch(const glm::vec3& focus) {
    glm::vec3 away = transform().position() - focus;
    if (glm::length(away) < 1e-4f) {
        away = glm::vec3(0.0f, 0.5f, -1.0f);
    }
    transform().SetPosition(focus + glm::normalize(away) * baseDistance);
    transform().LookAt(focus);
}

void ActionCameraController::OnDisable() {
    // Nobody else brings the world back to speed.
    if (Slowing()) {
        RestoreNow();
    }
}

void ActionCameraController::RestoreNow() {
    // Dropping the hold as well makes a later ReleaseTime return false instead of bringing the
    // slow scale back.
    held_ = false;
    timeManaged = false;
    restoring_ = false;
    timeScaleTarget = 1.0f;
    Time::SetTimeScale(1.0f);
    Time::SetFixedDeltaTime(initialFixedDeltaTime_);
}

} // namespace hg::kit
