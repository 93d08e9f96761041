#include "game/core/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/Constants.h"
#include "game/core/GameController.h"

namespace hg::game {

engine::Ref<SoundController> SoundController::_instance;

namespace {
Constants& settings() {
    return *hub().ref_Constants;
}
} // namespace

const engine::MethodTable& SoundController::methods() {
    static const engine::MethodTable t =
        engine::MethodTable::of<SoundController>()
            .add("_BtnSound", &SoundController::_BtnSound)
            .add("Play_backGroundMusic", &SoundController::Play_backGroundMusic)
            .add("Stop_backGroundMusic", &SoundController::Stop_backGroundMusic)
            .add("Change_Truck_Music", &SoundController::Change_Truck_Music)
            .add("RewardSound", &SoundController::RewardSound)
            .add("PlayMetalSound", &SoundController::PlayMetalSound)
            .add("PlayCageFallingSound", &SoundController::PlayCageFallingSound)
            .add("PlayFemaleDeathSound", &SoundController::PlayFemaleDeathSound)
            .add("PlayMaleDeathSound", &SoundController::PlayMaleDeathSound)
            .add("PlayEnemyAlertSound", &SoundController::PlayEnemyAlertSound)
            .add("PlayWaveClearedSound", &SoundController::PlayWaveClearedSound)
            .add("PlayLevelWonSound", &SoundController::PlayLevelWonSound)
            .add("PlayLevelFailedSound", &SoundController::PlayLevelFailedSound);
    return t;
}

void SoundController::Awake() {
    if (_instance.alive()) {
        world().Destroy(gameObject());
        return;
    }
    _instance = *this;
    hub().ref_soundController = *this;
}

void SoundController::Start() {
    hub().ref_soundController = *this;
    ref_AudioSourceBG->volume = settings().GetMusicValue();
    ApplySoundStatus();
    if (!settings()._Get_Music_Status()) {
        ref_AudioSourceBG->Stop();
    }
}

// The saved volume is the whole group's gain, not the effects source's own volume as well, which would count
// it twice on the shared source.
void SoundController::ApplySoundStatus() {
    Constants& c = settings();
    world().service<engine::AudioSystem>().setGroupVolume(engine::AudioGroup::Effects,
                                                          c._Get_Sound_Status() ? c.GetSoundValue() : 0.0f);
}

void SoundController::_BtnSound() {
    Constants* constants = hub().ref_Constants.get();
    if (constants && constants->_Get_Sound_Status()) {
        oneShot(ButtonSound);
    }
}

void SoundController::Play_backGroundMusic() {
    if (settings()._Get_Music_Status()) {
        ref_AudioSourceBG->Play();
    }
}

void SoundController::Stop_backGroundMusic() {
    if (settings()._Get_Music_Status()) {
        ref_AudioSourceBG->Stop();
    }
}

void SoundController::Change_Truck_Music() {
    if (!settings()._Get_Music_Status() || music.empty()) {
        return;
    }
    // A playlist shorter than the index (one clip, say) plays what it has instead of reading past its end.
    if (selected_Music < 0 || selected_Music >= static_cast<int>(music.size())) {
        selected_Music = 0;
    }
    ref_AudioSourceBG->clip = music[static_cast<std::size_t>(selected_Music)];
    ref_AudioSourceBG->Play();
    selected_Music += 1;
    if (selected_Music == static_cast<int>(music.size())) {
        selected_Music = 0;
    }
}

void SoundController::RewardSound() {
    oneShot(rewardSound);
}
void SoundController::PlayMetalSound() {
    oneShot(metalHitSound);
}
void SoundController::PlayCageFallingSound() {
    oneShot(cageFallingSound);
}
void SoundController::PlayFemaleDeathSound() {
    oneShot(femaleDeathSound);
}
void SoundController::PlayMaleDeathSound() {
    oneShot(maleDeathSound);
}

void SoundController::PlayWaveClearedSound() {
    oneShot(waveClearedSound);
}
void SoundController::PlayLevelWonSound() {
    oneShot(levelWonSound);
}
void SoundController::PlayLevelFailedSound() {
    oneShot(levelFailedSound);
}

void SoundController::PlayEnemyAlertSound() {
    if (enemyAlertVoices.empty()) {
        return;
    }
    if (alertIndex < 0 || alertIndex >= static_cast<int>(enemyAlertVoices.size())) {
        alertIndex = 0;
    }
    oneShot(enemyAlertVoices[static_cast<std::size_t>(alertIndex)]);
    alertIndex += 1;
    if (alertIndex >= static_cast<int>(enemyAlertVoices.size())) {
        alertIndex = 0;
    }
}

void SoundController::oneShot(const engine::ClipRef& clip) {
    ref_audio->PlayOneShot(clip);
}

} // namespace hg::game
