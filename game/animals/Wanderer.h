#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/animals/WandererSteering.h"

#include <string>
#include <string_view>
#include <vector>

namespace hg::engine {
class GameObject;
}

namespace hg::game {

// What sets one wanderer apart from the other; everything else is Wanderer.
struct WandererKind {
    std::string_view className;
    // What its position1 is to it, as its line about a missing one names it.
    const char* targetName;
    // Ends its lines about a missing destination, model or clip player.
    std::string_view missingNote;
    float walkSpeed;
    float runSpeed;
    float posDistance;
    float runAfterSeconds;
    // Says its distance to the target in every step it moves.
    bool logsDistance;
    // Its currAnim follows every clip it plays; otherwise only the running switch sets it.
    bool tracksClip;
};

namespace wanderer {
inline constexpr WandererKind Goat{
    "GoatScript", "destination (position1)", "; the goat stands still", 1.5f, 3.0f, 1.0f, 8.0f, false, false};
inline constexpr WandererKind Wolf{"WolfScript", "goat to hunt (position1)", "", 2.0f, 5.0f, 5.0f, 7.5f, true,
                                   true};
} // namespace wanderer

// An animal outside any level heading for one object: it walks, turning gradually, at `position1`, starts
// running after a delay if it is still on its way, does what its kind does once within `posDistance`, and
// dies once when something sets its isHit flag. Its own object carries the rigid body it moves by; `model` is
// the visible body that turns and carries the animation player.
class Wanderer : public engine::Component {
public:
    engine::Ref<engine::GameObject> position1;
    engine::Ref<engine::GameObject> model;
    // Becomes runAnim when the running starts.
    engine::AnimationClipRef walkAnim;
    engine::AnimationClipRef idleAnim;
    engine::AnimationClipRef runAnim;
    engine::AnimationClipRef dieAnim;
    float walkSpeed;
    float runSpeed;
    float posDistance;
    float runAfterSeconds;
    // Set from outside to kill the animal.
    bool isHit = false;

    const WandererKind& kind() const { return kind_; }
    bool dead() const { return isDead; }

    void Start() override;
    void Update() override;

protected:
    explicit Wanderer(const WandererKind& kind);

    // Within posDistance of `target`, instead of a step towards it; the animal has stopped.
    virtual void Arrive(engine::GameObject& target) = 0;
    // Every frame once dead, from the frame of the death on.
    virtual void Dead() {}

    // Plays `clip` on the model (and makes it currAnim where the kind tracks it).
    void show(const engine::AnimationClipRef& clip);
    // Said once per `what` in the log.
    void SayMissing(const char* what);

    engine::AnimationClipRef currAnim;

private:
    void Move();
    engine::Routine Wait(float seconds);
    void PlayOnModel(const engine::AnimationClipRef& clip);
    bool PartsInPlace();

    const WandererKind& kind_;
    float localSpeed = 0.0f;
    bool isDead = false;
    WandererSteering steering;
    std::vector<std::string> missingLogged;
};

} // namespace hg::game
