#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace hg::engine {
class Animation;
class AudioSource;
class Collider;
class GameObject;
} // namespace hg::engine

namespace hg::game {

class LevelManager2;

// What sets one tame animal apart from the others; everything else is PreyAnimal.
struct PreyKind {
    std::string_view className;
    // Tag of its scene object: the predators and the kill dispatch tell the animals apart by it.
    std::string_view tag;
    // The name the predators' kill texts give it ("Bear Killed the Zebra").
    std::string_view killedName;
    std::string_view hitOperation;
    std::string_view callRoutine;
    // Receives "OnPauseGame" and "OnResumeGame".
    bool hearsPause;
    // Only the stag says so before it silences the kill camera.
    bool logsListenerRemoval;
};

namespace prey {
inline constexpr PreyKind Stag{"StagScript", "Stag", "Stag", "StagHit", "StagSoundAfterSeconds", true, true};
inline constexpr PreyKind Sheep{"SheepScript", "Sheep", "Sheep", "SheepHit", "SheepSoundAfterSeconds",
                                true,          false};
inline constexpr PreyKind Cow{"cowScript", "cow", "Cow", "cowHit", "StagSoundAfterSeconds", true, false};
inline constexpr PreyKind Zebra{"zebraScrpt", "zebra", "Zebra", "zebreHit", "StagSoundAfterSeconds",
                                true,         false};
inline constexpr PreyKind Goat{"MyGoatScript",        "Goat", "Goat", "GoatHit",
                               "GoatBaaAfterSeconds", false,  false};
// In the order the predators test their target's tag.
inline constexpr const PreyKind* kAll[] = {&Goat, &Stag, &Sheep, &Zebra, &Cow};
} // namespace prey

// A tame animal: walks its closed route of waypoints, runs after a delay, makes its call once after a delay,
// and dies once, when a predator reaches it or the player shoots it. Its death fails the level: the player's
// rig goes off, a death-view camera looks down at it, and when the death clip has run its length the level
// shows the reason.
class PreyAnimal : public engine::Component {
public:
    // Spawned at the pelvis on death, when set.
    engine::Prefab ParticleFlow;
    float ParticleParticleFlowLifeTime = 5.0f;
    engine::Ref<engine::GameObject> pelvis;
    // walkAnim becomes runAnim when the running starts.
    engine::AnimationClipRef walkAnim;
    engine::AnimationClipRef idleAnim;
    engine::AnimationClipRef runAnim;
    // Its length is the time from the death to the level's failure.
    engine::AnimationClipRef dieAnim;
    // Holds a camera; off until the death.
    engine::Ref<engine::GameObject> deadCam;
    // The route, visited in order and round again.
    std::vector<engine::Ref<engine::GameObject>> targets;
    float walkSpeed = 1.5f;
    float runSpeed = 3.0f;
    // Arrival radius around a waypoint.
    float minDistance = 1.0f;
    float runAfterSeconds = 12.0f;

    const PreyKind& kind() const { return kind_; }
    bool dead() const { return isHit; }

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // The death: once, whoever calls; later calls change nothing. Every member reaches it under its own name
    // (StagHit, SheepHit, cowHit, zebreHit, GoatHit).
    void Hit(std::string failReason);

protected:
    // Reached by name only, and only by the members that hear the pause (the goat does not).
    void OnPauseGame() { isPaused = true; }
    void OnResumeGame() { isPaused = false; }

    explicit PreyAnimal(const PreyKind& kind) : kind_(kind) {}

    // The members name their call clip and its delay themselves.
    virtual const engine::ClipRef& CallSound() const = 0;
    virtual float CallDelay() const = 0;

    template <class T> static engine::MethodTable MethodsOf(const PreyKind& kind) {
        auto table = engine::MethodTable::of<T>();
        table.Add(kind.hitOperation, &PreyAnimal::Hit);
        if (kind.hearsPause) {
            table.Add("OnPauseGame", &PreyAnimal::OnPauseGame).Add("OnResumeGame", &PreyAnimal::OnResumeGame);
        }
        return table;
    }

private:
    engine::Routine RunAfterSeconds(float seconds);
    engine::Routine CallAfterSeconds(float seconds);
    engine::Routine WaittToDie(float seconds);
    void StartDeathWait(float seconds);
    void PlayClip(const engine::AnimationClipRef& clip);
    void FailLevelParts(LevelManager2& level, const std::string& failReason);
    void ShowDeathView();
    template <class T> T* Own(const char* what);

    const PreyKind& kind_;
    engine::AnimationClipRef currAnim;
    float localSpeed = 0.0f;
    int targetIndex = 0;
    bool isHit = false;
    bool isPaused = false;

    // The death's wait for the level's failure, kept so that a deactivation of the animal (the level's pause
    // hides the wave) does not lose it: it goes on from where it was when the animal is shown again.
    bool deathPending = false;
    double deathDue = 0;
    float deathLeft = 0;
    engine::RoutineHandle deathRoutine;
    std::vector<std::string> missingLogged;
};

class StagScript final : public PreyAnimal {
public:
    engine::ClipRef stagSound;
    float soundAfterSeconds = 12.0f;

    StagScript() : PreyAnimal(prey::Stag) {}
    void StagHit(std::string failReason) { Hit(std::move(failReason)); }
    HG_METHODS()

protected:
    const engine::ClipRef& CallSound() const override { return stagSound; }
    float CallDelay() const override { return soundAfterSeconds; }
};

class SheepScript final : public PreyAnimal {
public:
    engine::ClipRef sheepSound;
    float soundAfterSeconds = 12.0f;

    SheepScript() : PreyAnimal(prey::Sheep) {}
    void SheepHit(std::string failReason) { Hit(std::move(failReason)); }
    HG_METHODS()

protected:
    const engine::ClipRef& CallSound() const override { return sheepSound; }
    float CallDelay() const override { return soundAfterSeconds; }
};

class cowScript final : public PreyAnimal {
public:
    engine::ClipRef stagSound;
    float soundAfterSeconds = 12.0f;

    cowScript() : PreyAnimal(prey::Cow) {}
    void cowHit(std::string failReason) { Hit(std::move(failReason)); }
    HG_METHODS()

protected:
    const engine::ClipRef& CallSound() const override { return stagSound; }
    float CallDelay() const override { return soundAfterSeconds; }
};

class zebraScrpt final : public PreyAnimal {
public:
    engine::ClipRef stagSound;
    float soundAfterSeconds = 12.0f;

    zebraScrpt() : PreyAnimal(prey::Zebra) {}
    void zebreHit(std::string failReason) { Hit(std::move(failReason)); }
    HG_METHODS()

protected:
    const engine::ClipRef& CallSound() const override { return stagSound; }
    float CallDelay() const override { return soundAfterSeconds; }
};

// The goat hears no pause messages: it walks on while the game is paused.
class MyGoatScript final : public PreyAnimal {
public:
    engine::ClipRef goatSound;
    float baaAfterSeconds = 12.0f;

    MyGoatScript() : PreyAnimal(prey::Goat) {}
    void GoatHit(std::string failReason) { Hit(std::move(failReason)); }
    HG_METHODS()

protected:
    const engine::ClipRef& CallSound() const override { return goatSound; }
    float CallDelay() const override { return baaAfterSeconds; }
};

} // namespace hg::game
