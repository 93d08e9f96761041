#include "game/core/Constants.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/GameController.h"
#include "game/core/SavedKeys.h"
#include "game/core/SoundController.h"
#include "kit/FPSLook.h"

#include <algorithm>

namespace hg::game {

const engine::WorldLocal<engine::Ref<Constants>> Constants::_instance;

const engine::MethodTable& Constants::methods() {
    static const engine::MethodTable t = engine::MethodTable::of<Constants>()
                                             .Add("_Set_Sound_Status", &Constants::SetSoundStatus)
                                             .Add("_Set_Music_Status", &Constants::SetMusicStatus)
                                             .Add("AdjustSensitivityVal", &Constants::AdjustSensitivityVal)
                                             .Add("AdjustSoundVal", &Constants::AdjustSoundVal)
                                             .Add("AdjustMusicVal", &Constants::AdjustMusicVal);
    return t;
}

void Constants::Awake() {
    if (_instance.in(world()).Alive()) {
        // The first one stays; this one still fills in any missing first-start values below.
        world().Destroy(gameObject());
    } else {
        _instance.in(world()) = *this;
        hub().ref_Constants = *this;
        world().DontDestroyOnLoad(gameObject());
    }
    if (!SavedKeys::Sensitivity.Has()) {
        SavedKeys::Sensitivity.Set(defaultSensitivityVal);
    }
    if (!SavedKeys::SoundVolume.Has()) {
        SavedKeys::SoundVolume.Set(deafaultSoundValue);
    }
    if (!SavedKeys::MusicVolume.Has()) {
        SavedKeys::MusicVolume.Set(defaultMusicValue);
    }
}

void Constants::SetSoundStatus(int soundValue) {
    SavedKeys::SoundStatus.Set(std::min(soundValue, 1));
    auto& sound = *hub().ref_soundController;
    // The effects fall silent or come back first, so that the click of turning sound on is heard.
    sound.ApplySoundStatus();
    sound.BtnSound();
}

bool Constants::GetSoundStatus() {
    return SavedKeys::SoundStatus.Get(0) == 0;
}

void Constants::SetMusicStatus(int musicValue) {
    const int status = std::min(musicValue, 1);
    SavedKeys::MusicStatus.Set(status);
    auto& sound = *hub().ref_soundController;
    if (status != 0) {
        sound.ref_AudioSourceBG->Stop();
    } else {
        sound.Play_backGroundMusic();
    }
}

bool Constants::GetMusicStatus() {
    return SavedKeys::MusicStatus.Get(0) == 0;
}

void Constants::AdjustSensitivityVal(float val) {
    SavedKeys::Sensitivity.Set(val);
}

// A saved value reads within the slider's range; a missing one still reads 0, as ever.
float Constants::GetSensitivityVal() {
    return SavedKeys::Sensitivity.Has() ? kit::FPSLook::PlayableSensitivity(SavedKeys::Sensitivity.Get(0.0f))
                                        : 0.0f;
}

// Once a toggle has stored a status under the key, a float read would give 0 and silence the game while the
// settings say on; the first-start volume is the sound a player expects instead.
float Constants::GetSoundValue() {
    return SavedKeys::SoundVolume.Get(deafaultSoundValue);
}

float Constants::GetMusicValue() {
    return SavedKeys::MusicVolume.Get(defaultMusicValue);
}

void Constants::AdjustSoundVal(float val) {
    SavedKeys::SoundVolume.Set(val);
}

void Constants::AdjustMusicVal(float val) {
    SavedKeys::MusicVolume.Set(val);
}

} // namespace hg::game
