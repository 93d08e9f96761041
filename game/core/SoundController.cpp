/*
 * Registers the first controller of a world with the hub and turns requests from other code into
 * playback. Music calls read the music setting themselves and drive the background source, while
 * effects go through OneShot to the shared source and rely on the group gain for silence.
 * ApplySoundStatus therefore has to run again whenever the sound setting or the saved volume
 * changes. The hub's Constants must exist before Start, which reads the saved settings.
 */
#include "game/core/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/Constants.h"
#include "game/core/GameController.h"

namespace hg::game {

const engine::WorldLocal<engine::Ref<SoundController>> SoundController::_instance;

namespace {
// Dereferences the hub's reference unchecked, so callers need the Constants to be there; BtnSound
// makes its own null test instead.
Constants& settings() {
    return *hub().ref_Constants;
}
} // namespace

const engine::MethodTable& SoundController::methods() {
    // The quoted names are the lookup keys and may differ from the C++ names, as "_BtnSound" does
    // for BtnSound, so renaming a method must not change its key.
    static const engine::MethodTable t =
        engine::MethodTable::of<SoundController>()
            .Add("_BtnSound", &SoundController::BtnSound)
            .Add("Play_backGroundMusic", &SoundController::Play_backGroundMusic)
            .Add("Stop_backGroundMusic", &SoundController::Stop_backGroundMusic)
            .Add("Change_Truck_Music", &SoundController::Change_Truck_Music)
            .Add("RewardSound", &SoundController::RewardSound)
            .Add("PlayMetalSound", &SoundController::PlayMetalSound)
            .Add("PlayCageFallingSound", &SoundController::PlayCageFallingSound)
            .Add("PlayFemaleDeathSound", &SoundController::PlayFemaleDeathSound)
            .Add("PlayMaleDeathSound", &SoundController::PlayMaleDeathSound)
            .Add("PlayEnemyAlertSound", &SoundController::PlayEnemyAlertSound)
            .Add("PlayWaveClearedSound", &SoundController::PlayWaveClearedSound)
            .Add("PlayLevelWonSound", &SoundController::PlayLevelWonSound)
            .Add("PlayLevelFailedSound", &SoundController::PlayLevelFailedSound);
    return t;
}

void SoundController::Awake() {
    // A later controller in the same world removes its whole object and returns before it can
    // replace the registered one.
    if (_instance.in(world()).Alive()) {
        world().Destroy(gameObject());
        return;
    }
    _instance.in(world()) = *this;
    hub().ref_soundController = *this;
}

void SoundController::Start() {
    hub().ref_soundController = *this;
    ref_AudioSourceBG->volume = settings().GetMusicValue();
    ApplySoundStatus();
    // Covers a background source that is already playing when the scene starts with music switched
    // off.
    if (!settings().GetMusicStatus()) {
        ref_AudioSourceBG->Stop();
    }
}

// The saved volume is the whole group's gain, not the effects source's own volume as well, which would count
// it twice on the shared source.
void SoundController::ApplySoundStatus() {
    Constants& c = settings();
    world().service<engine::AudioSystem>().SetGroupVolume(engine::AudioGroup::Effects,
                                                          c.GetSoundStatus() ? c.GetSoundValue() : 0.0f);
}

void SoundController::BtnSound() {
    Constants* constants = hub().ref_Constants.get();
    if (constants && constants->GetSoundStatus()) {
        OneShot(ButtonSound);
    }
}

void SoundController::Play_backGroundMusic() {
    if (settings().GetMusicStatus()) {
        ref_AudioSourceBG->Play();
    }
}

void SoundController::Stop_backGroundMusic() {
    if (settings().GetMusicStatus()) {
        ref_AudioSourceBG->Stop();
    }
}

void SoundController::Change_Truck_Music() {
    // Leaving here keeps the index, so the playlist resumes at the same clip once music is on
    // again.
    if (!settings().GetMusicStatus() || music.empty()) {
        return;
    }
    // A playlist shorter than the index (one clip, say) plays what it has instead of reading past its end.
    if (selected_Music < 0 || selected_Music >= static_cast<int>(music.size())) {
        selected_Music = 0;
    }
    ref_AudioSourceBG->clip = music[static_cast<std::size_t>(selected_Music)];
    ref_AudioSourceBG->Play();
    selected_Music += 1;
    // Wraps at the end: with three clips, successive calls play 1, 2, 0, 1. With a single clip the
    // starting index 1 is first reset to 0, and the increment then wraps back to 0.
    if (selected_Music == static_cast<int>(music.size())) {
        selected_Music = 0;
    }
}

void SoundController::RewardSound() {
    OneShot(rewardSound);
}
void SoundController::PlayMetalSound() {
    OneShot(metalHitSound);
}
void SoundController::PlayCageFallingSound() {
    OneShot(cageFallingSound);
}
void SoundController::PlayFemaleDeathSound() {
    OneShot(femaleDeathSound);
}
void SoundController::PlayMaleDeathSound() {
    OneShot(maleDeathSound);
}

void SoundController::PlayWaveClearedSound() {
    OneShot(waveClearedSound);
}
void SoundController::PlayLevelWonSound() {
    OneShot(levelWonSound);
}
void SoundController::PlayLevelFailedSound() {
    OneShot(levelFailedSound);
}

void SoundController::PlayEnemyAlertSound() {
    if (enemyAlertVoices.empty()) {
        return;
    }
    // The list is public and may have shrunk since the last call, so the index is tested before it
    // is used.
    if (alertIndex < 0 || alertIndex >= static_cast<int>(enemyAlertVoices.size())) {
        alertIndex = 0;
    }
    // Voices take turns in list order rather than at random: three voices give 0, 1, 2, 0.
    OneShot(enemyAlertVoices[static_cast<std::size_t>(alertIndex)]);
    alertIndex += 1;
    if (alertIndex >= static_cast<int>(enemyAlertVoices.size())) {
        alertIndex = 0;
    }
}

void SoundController::OneShot(const engine::ClipRef& clip) {
    ref_audio->PlayOneShot(clip);
}

} // namespace hg::game
