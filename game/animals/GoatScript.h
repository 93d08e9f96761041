#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/animals/WandererSteering.h"

#include <string>
#include <vector>

namespace hg::engine {
class GameObject;
}

namespace hg::game {

// A goat outside any level: it walks, turning gradually, to one destination and waits there, starts running
// after a delay if it is still on its way, and dies once when something sets its isHit flag (a WolfScript
// does). Its own object carries the rigid body it moves by; `model` is the visible body that turns and
// carries the animation player.
class GoatScript final : public engine::Component {
public:
    engine::Ref<engine::GameObject> position1;
    engine::Ref<engine::GameObject> model;
    // Becomes runAnim when the running starts.
    engine::AnimationClipRef walkAnim;
    engine::AnimationClipRef idleAnim;
    engine::AnimationClipRef runAnim;
    engine::AnimationClipRef dieAnim;
    float walkSpeed = 1.5f;
    float runSpeed = 3.0f;
    // Arrival radius around the destination.
    float posDistance = 1.0f;
    float runAfterSeconds = 8.0f;
    // Set from outside to kill the goat.
    bool isHit = false;

    bool dead() const { return isDead; }

    void Start() override;
    void Update() override;

private:
    void GoatMove();
    void GoatHit();
    engine::Routine Wait(float seconds);
    void playOnModel(const engine::AnimationClipRef& clip);
    bool partsInPlace();

    // Set by the running switch only; nothing plays it.
    engine::AnimationClipRef currAnim;
    float localSpeed = 0.0f;
    bool isDead = false;
    WandererSteering steering;
    std::vector<std::string> missingLogged;
};

} // namespace hg::game
