#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace hg::engine {
class GameObject;
}

namespace hg::kit {

// The cinematic camera of the kill shot and the keeper of slow motion. At most one per scene, reached through
// instance(), which is null when the scene has none.
//
// Slow motion: whoever starts it sets timeManaged, timeScaleTarget, slowTimeDuration and slowTimeStart (real
// seconds since start-up), or calls startSlowMotion. While the time is managed the time scale eases toward
// the target by the real frame time and the physics step follows it (initial step × time scale); once the
// real time passes the window, the target goes back to 1 and the scale eases back by the same rule.
class ActionCameraController : public engine::Component {
public:
    static constexpr float kEaseRate = 30.0f;
    // Close enough to normal speed to snap to it and let go of the clocks.
    static constexpr float kRestoreSnap = 0.01f;

    // What the camera watches (the ragdoll part that was hit), the kill shot's flag and point, and how far
    // to keep from the target.
    engine::Ref<engine::GameObject> lookAt;
    bool targetHit = false;
    glm::vec3 hitPosition{0.0f};
    float baseDistance = 5.0f;
    // Whether the controller moves its own object to watch lookAt once the target is hit.
    bool followLookAt = false;
    // Each time lookAt is given a new object (a body that has just fallen): switch the camera on this
    // object on for this many real seconds, watching it from baseDistance off on the side of the player's
    // view, then off again. 0: never.
    float watchSeconds = 0.0f;

    bool timeManaged = false;
    float timeScaleTarget = 1.0f;
    float slowTimeDuration = 0.0f;
    float slowTimeStart = 0.0f;

    static ActionCameraController* instance();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Drops the world to `timeScale` at once for `realSeconds` of real time.
    void StartSlowMotion(float timeScale = 0.02f, float realSeconds = 7.0f);
    // The physics step at normal speed, as it was when the controller woke.
    float InitialFixedDeltaTime() const { return initialFixedDeltaTime_; }
    // True while the time scale is managed or still easing back to normal.
    bool Slowing() const { return timeManaged || restoring_; }

    // The game's pause: a slow motion under way stops where it stands, the real seconds of its window
    // included, and nothing eases the time scale until releaseTime. Does nothing without a slow motion.
    void HoldTime();
    // Back to the slow motion where it stood (its time scale, and as many real seconds left as it had);
    // false when nothing was held, and the caller sets the speed itself.
    bool ReleaseTime();
    bool TimeHeld() const { return held_; }

private:
    void RestoreNow();
    void watch(engine::GameObject& target);
    void PlaceToWatch(const glm::vec3& focus);

    float initialFixedDeltaTime_ = 0.02f;
    bool restoring_ = false;
    bool held_ = false;
    float heldScale_ = 1.0f;
    float heldAt_ = 0.0f;
    engine::Ref<engine::GameObject> watched_;
    double watchUntil_ = -1.0;
};

} // namespace hg::kit
