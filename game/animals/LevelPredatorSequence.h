#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hg::game {

// One step of a performing predator's cycle: after its wait it sets the sound, plays its clip, and starts the
// next step.
struct SequenceStep {
    enum class Sound {
        Stop, // the source falls silent
        Roar, // the roar (or howl) clip, looped
        Bite, // the bite clip, looped
    };
    std::string_view routine;
    std::string_view clip;
    Sound sound;
    // The clip is set to play once before it is played (the bear's posture changes).
    bool once = false;
};

// What sets one performing predator apart from the others; everything else is LevelPredatorSequence.
struct SequenceKind {
    std::string_view className;
    // In cycle order; the chain starts at the first.
    std::span<const SequenceStep> steps;
    // The wait of the first step when the component becomes active.
    float firstWait;
};

namespace sequence {
using S = SequenceStep::Sound;
inline constexpr SequenceStep kBearSteps[] = {
    {"FourLegsRoar", "4LegsRoar", S::Roar},
    {"FourToTwoLegs", "4LegsTo2Legs", S::Stop, true},
    {"TwoLegsRoar", "2LegsRoar", S::Roar},
    {"TwoLegsBite", "2LegsBiteAttack", S::Stop},
    {"TwoToFourLegs", "2LegsTo4Legs", S::Stop, true},
    {"FourLegBite", "4LegsBiteAttack", S::Stop},
    {"IdleLook", "Take 001", S::Stop},
};
inline constexpr SequenceStep kLionSteps[] = {
    {"IdleLook", "idle", S::Stop},
    {"Roar", "roar", S::Roar},
    {"Bite", "bite", S::Bite},
};
inline constexpr SequenceStep kWolfSteps[] = {
    {"IdleLook", "idleLookAround", S::Stop},
    {"Howl", "howl", S::Roar},
    {"StanBite", "standBite", S::Bite},
};
// The bear stands in its scene pose for the first wait; the lion and the wolf begin at once.
inline constexpr SequenceKind Bear{"LevelBear", kBearSteps, 5.0f};
inline constexpr SequenceKind Lion{"LevelLion", kLionSteps, 0.0f};
inline constexpr SequenceKind Wolf{"LevelWolf", kWolfSteps, 0.0f};
} // namespace sequence

// A predator that performs for the player and does nothing else: an endless chain of timed steps, each
// `duration` seconds long, playing its clips on the object's animation player and its looped sounds on the
// object's audio source. Deactivation ends the chain; each activation starts a new one from the first step.
// Disabling the component alone ends it too, so that enabling it again never leaves two chains running.
class LevelPredatorSequence : public engine::Component {
public:
    // Seconds each step waits before it acts; 5 again at each activation and before the first frame.
    float duration = 5.0f;

    const SequenceKind& kind() const { return kind_; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

protected:
    explicit LevelPredatorSequence(const SequenceKind& kind) : kind_(kind) {}

    // The members name their two sounds themselves.
    virtual const engine::ClipRef& RoarClip() const = 0;
    virtual const engine::ClipRef& BiteClip() const = 0;

private:
    engine::Routine Step(std::size_t index, float wait);
    void StartStep(std::size_t index, float wait);
    void Act(const SequenceStep& step);
    template <class T> T* Own(const char* what);

    const SequenceKind& kind_;
    std::vector<std::string> missingLogged;
};

class LevelBear final : public LevelPredatorSequence {
public:
    engine::ClipRef roarSound;
    // The bear's steps never play it.
    engine::ClipRef biteSound;

    LevelBear() : LevelPredatorSequence(sequence::Bear) {}

protected:
    const engine::ClipRef& RoarClip() const override { return roarSound; }
    const engine::ClipRef& BiteClip() const override { return biteSound; }
};

class LevelLion final : public LevelPredatorSequence {
public:
    engine::ClipRef roarSound;
    engine::ClipRef biteSound;

    LevelLion() : LevelPredatorSequence(sequence::Lion) {}

protected:
    const engine::ClipRef& RoarClip() const override { return roarSound; }
    const engine::ClipRef& BiteClip() const override { return biteSound; }
};

class LevelWolf final : public LevelPredatorSequence {
public:
    engine::ClipRef howlSound;
    engine::ClipRef biteSound;

    LevelWolf() : LevelPredatorSequence(sequence::Wolf) {}

protected:
    const engine::ClipRef& RoarClip() const override { return howlSound; }
    const engine::ClipRef& BiteClip() const override { return biteSound; }
};

} // namespace hg::game
