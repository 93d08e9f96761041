/*
 * Runs a predator's endless performance from a table of steps. Each Step routine waits, acts and
 * then starts the next one, so the chain has one wait pending at a time; OnEnable starts it at
 * index 0 and OnDisable ends it.
 */
#include "game/animals/LevelPredatorSequence.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "game/animals/OwnPart.h"

namespace hg::game {

template <class T> T* LevelPredatorSequence::Own(const char* what) {
    return ownPart<T>(*this, kind_.className, what, missingLogged);
}

void LevelPredatorSequence::OnEnable() {
    duration = 5.0f;
    // Deactivation ended the chain that ran; this one starts from the top.
    StartStep(0, kind_.firstWait);
}

void LevelPredatorSequence::OnDisable() {
    StopAllRoutines();
}

void LevelPredatorSequence::Start() {
    duration = 5.0f;
}

void LevelPredatorSequence::StartStep(std::size_t index, float wait) {
    StartRoutine(Step(index, wait), std::string(kind_.steps[index].routine));
}

engine::Routine LevelPredatorSequence::Step(std::size_t index, float wait) {
    co_await engine::WaitForSeconds{wait};
    Act(kind_.steps[index]);
    // Wraps to the first step: with three steps, (2 + 1) % 3 is 0. A changed duration counts from
    // the next step started.
    StartStep((index + 1) % kind_.steps.size(), duration);
}

void LevelPredatorSequence::Act(const SequenceStep& step) {
    // Sound and clip are handled separately, so an animal lacking one part still performs with the
    // other.
    if (auto* audio = Own<engine::AudioSource>("AudioSource")) {
        if (step.sound == SequenceStep::Sound::Stop) {
            audio->Stop();
        } else {
            audio->clip = step.sound == SequenceStep::Sound::Roar ? RoarClip() : BiteClip();
            audio->loop = true;
            audio->Play();
        }
    }
    if (auto* anim = Own<engine::Animation>("Animation")) {
        if (step.once) {
            if (engine::AnimationState* s = anim->state(step.clip)) {
                s->wrapMode = engine::WrapMode::Once;
            }
        }
        anim->Play(step.clip);
    }
}

} // namespace hg::game
