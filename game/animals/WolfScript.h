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

// A wolf outside any level hunting one GoatScript goat: it walks, turning gradually, at the goat, runs after
// a delay, and from `posDistance` off attacks and kills it. It dies only when something sets its isHit flag;
// its model is removed three seconds later.
class WolfScript final : public engine::Component {
public:
    // The goat: its object carries the GoatScript this wolf kills.
    engine::Ref<engine::GameObject> position1;
    engine::Ref<engine::GameObject> model;
    // Becomes runAnim when the running starts.
    engine::AnimationClipRef walkAnim;
    // No part in the hunt.
    engine::AnimationClipRef idleAnim;
    engine::AnimationClipRef runAnim;
    engine::AnimationClipRef attackAnim;
    engine::AnimationClipRef dieAnim;
    float walkSpeed = 2.0f;
    float runSpeed = 5.0f;
    // Reach: at this distance or less it attacks.
    float posDistance = 5.0f;
    float runAfterSeconds = 7.5f;
    // Set from outside to kill the wolf.
    bool isHit = false;

    bool dead() const { return isDead; }

    void Start() override;
    void Update() override;

private:
    void WolfMove();
    void WolfHit();
    void WolfDead();
    engine::Routine Wait(float seconds);
    void playOnModel(const engine::AnimationClipRef& clip);
    bool partsInPlace();

    // The clip last chosen; cleared once dead.
    engine::AnimationClipRef currAnim;
    float localSpeed = 0.0f;
    bool isDead = false;
    bool removalRequested = false;
    WandererSteering steering;
    std::vector<std::string> missingLogged;
};

} // namespace hg::game
