#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldLocal.h"

#include <vector>

namespace hg::engine {
class AudioSource;
}

namespace hg::game {

// The game's shared sounds: one music source, one effects source on which every effect plays as a one-shot,
// the named effect clips, a music playlist and a rotating list of alert voices. The music follows its on/off
// setting; the sound setting and the saved effects volume set the gain of every effect in the game, the
// rifle's and the animals' own sources included, so that sound off is silence but for the music.
class SoundController final : public engine::Component {
public:
    engine::Ref<engine::AudioSource> ref_AudioSourceBG;
    engine::Ref<engine::AudioSource> ref_audio;
    engine::ClipRef ButtonSound;
    engine::ClipRef rewardSound;
    engine::ClipRef metalHitSound;
    engine::ClipRef cageFallingSound;
    engine::ClipRef femaleDeathSound;
    engine::ClipRef maleDeathSound;
    // The ends of a wave and of a stage.
    engine::ClipRef waveClearedSound;
    engine::ClipRef levelWonSound;
    engine::ClipRef levelFailedSound;
    std::vector<engine::ClipRef> enemyAlertVoices;
    std::vector<engine::ClipRef> music;

    void Awake() override;
    void Start() override;

    // Sets the effects' gain from the sound setting: the saved effects volume while on, 0 while off.
    void ApplySoundStatus();
    void BtnSound();
    void Play_backGroundMusic();
    void Stop_backGroundMusic();
    void Change_Truck_Music();
    void RewardSound();
    void PlayMetalSound();
    void PlayCageFallingSound();
    void PlayFemaleDeathSound();
    void PlayMaleDeathSound();
    void PlayEnemyAlertSound();
    void PlayWaveClearedSound();
    void PlayLevelWonSound();
    void PlayLevelFailedSound();

    HG_METHODS()

private:
    void OneShot(const engine::ClipRef& clip);

    // The first one of the world.
    static const engine::WorldLocal<engine::Ref<SoundController>> _instance;
    // The first track change plays the playlist's second clip.
    int selected_Music = 1;
    int alertIndex = 0;
};

} // namespace hg::game
