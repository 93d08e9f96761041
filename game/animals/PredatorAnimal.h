#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace hg::engine {
class GameObject;
}

namespace hg::game {

struct PreyKind;

// What sets one wild animal apart from the others; everything else is PredatorAnimal.
struct PredatorKind {
    std::string_view className;
    // Tag of its scene object, read by the kill dispatch.
    std::string_view tag;
    // How its kill texts name it ("Lion Killed the Sheep").
    std::string_view killerName;
    std::string_view hitOperation;
    std::string_view roarRoutine;
    // Receives "OnPauseGame" and "OnResumeGame".
    bool hearsPause;
};

namespace predator {
inline constexpr PredatorKind Bear{"BearScript", "Bear", "Bear", "BearHit", "WolfRoarAfterSeconds", true};
inline constexpr PredatorKind Lion{"LionScript", "Lion", "Lion", "LionHit", "LionRoarAfterSeconds", true};
inline constexpr PredatorKind Wolf{"MyWolfScript", "Wolf", "Wolf", "WolfHit", "WolfHowlAfterSeconds", false};
} // namespace predator

// A wild animal stalking one tame animal: it walks straight at its target, stops once after a delay to roar,
// runs after a delay, and in the very frame it comes within reach kills its prey, which fails the level.
// Shot, it dies at once and its object is removed three seconds later.
class PredatorAnimal : public engine::Component {
public:
    engine::AnimationClipRef walkAnim;
    // No part in the chase.
    engine::AnimationClipRef idleAnim;
    engine::AnimationClipRef runAnim;
    engine::AnimationClipRef attackAnim;
    engine::AnimationClipRef dieAnim;
    engine::ClipRef attackSound;
    engine::ClipRef dieSound;
    // The tame animal it stalks; its tag says which one.
    engine::Ref<engine::GameObject> target;
    float walkSpeed = 1.5f;
    float runSpeed = 4.0f;
    // Reach: at this distance or less it attacks.
    float minDistance = 1.0f;
    // The scene sets it.
    float runAfterSeconds = 0.0f;

    const PredatorKind& kind() const { return kind_; }
    bool dead() const { return isHit; }

    void Start() override;
    void Update() override;

    // The death, on the player's shot. No guard: a second call does it all again. Every member reaches it
    // under its own name (BearHit, LionHit, WolfHit).
    void Hit();
    // Makes `clip` the source's own clip at `volume` and starts it, replacing what the clip was playing.
    void MyPlayOneShot(const engine::ClipRef& clip, float volume);

    // The reason a kill of prey of `prey`'s kind by a predator of `killer`'s kind gives the level.
    static std::string KillText(const PredatorKind& killer, const PreyKind& prey);

protected:
    explicit PredatorAnimal(const PredatorKind& kind) : kind_(kind) {}

    // Reached by name only, and only by the members that hear the pause (the wolf does not).
    void OnPauseGame() { paused = true; }
    void OnResumeGame() { paused = false; }

    // The members name their roar (the wolf's howl) themselves.
    virtual const engine::AnimationClipRef& RoarClip() const = 0;
    virtual const engine::ClipRef& RoarSoundClip() const = 0;
    virtual float RoarDelay() const = 0;

    template <class T> static engine::MethodTable MethodsOf(const PredatorKind& kind) {
        auto table = engine::MethodTable::of<T>();
        table.Add(kind.hitOperation, &PredatorAnimal::Hit);
        if (kind.hearsPause) {
            table.Add("OnPauseGame", &PredatorAnimal::OnPauseGame)
                .Add("OnResumeGame", &PredatorAnimal::OnResumeGame);
        }
        return table;
    }

private:
    engine::Routine RoarAfterSeconds(float seconds);
    engine::Routine RunAfterSeconds(float seconds);
    // One chase step.
    void BearMove();
    void Attack(engine::GameObject& prey);
    void PlayClip(const engine::AnimationClipRef& clip);
    template <class T> T* Own(const char* what);

    const PredatorKind& kind_;
    engine::AnimationClipRef currAnim;
    float localSpeed = 0.0f;
    bool isHit = false;
    bool paused = false;
    std::vector<std::string> missingLogged;
};

class BearScript final : public PredatorAnimal {
public:
    engine::AnimationClipRef roarAnim;
    engine::ClipRef roarSound;
    float roarAfterSeconds = 0.0f;

    BearScript() : PredatorAnimal(predator::Bear) {}
    void BearHit() { Hit(); }
    HG_METHODS()

protected:
    const engine::AnimationClipRef& RoarClip() const override { return roarAnim; }
    const engine::ClipRef& RoarSoundClip() const override { return roarSound; }
    float RoarDelay() const override { return roarAfterSeconds; }
};

class LionScript final : public PredatorAnimal {
public:
    engine::AnimationClipRef roarAnim;
    engine::ClipRef roarSound;
    float roarAfterSeconds = 0.0f;

    LionScript() : PredatorAnimal(predator::Lion) {}
    void LionHit() { Hit(); }
    HG_METHODS()

protected:
    const engine::AnimationClipRef& RoarClip() const override { return roarAnim; }
    const engine::ClipRef& RoarSoundClip() const override { return roarSound; }
    float RoarDelay() const override { return roarAfterSeconds; }
};

// The wolf howls instead of roaring, and hears no pause messages: it hunts on while the game is paused.
class MyWolfScript final : public PredatorAnimal {
public:
    engine::AnimationClipRef howlAnim;
    engine::ClipRef howlSound;
    float howlAfterSeconds = 0.0f;

    MyWolfScript() : PredatorAnimal(predator::Wolf) {}
    void WolfHit() { Hit(); }
    HG_METHODS()

protected:
    const engine::AnimationClipRef& RoarClip() const override { return howlAnim; }
    const engine::ClipRef& RoarSoundClip() const override { return howlSound; }
    float RoarDelay() const override { return howlAfterSeconds; }
};

} // namespace hg::game
