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

engine::Ref<Constants> Constants::_instance;

const engine::MethodTable& Constants::methods() {
    static const engine::MethodTable t = engine::MethodTable::of<Constants>()
                                             .add("_Set_Sound_Status", &Constants::_Set_Sound_Status)
                                             .add("_Set_Music_Status", &Constants::_Set_Music_Status)
                                             .add("AdjustSensitivityVal", &Constants::AdjustSensitivityVal)
                                             .add("AdjustSoundVal", &Constants::AdjustSoundVal)
                                             .add("AdjustMusicVal", &Constants::AdjustMusicVal);
    return t;
}

void Constants::Awake() {
    if (_instance.alive()) {
        // The first one stays; this one still fills in any missing first-start values below.
        world().Destroy(gameObject());
    } else {
        _instance = *this;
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

void Constants::_Set_Sound_Status(int soundValue) {
    SavedKeys::SoundStatus.Set(std::min(soundValue, 1));
    auto& sound = *hub().ref_soundController;
    // The effects fall silent or come back first, so that the click of turning sound on is heard.
    sound.ApplySoundStatus();
    sound._BtnSound();
}

bool Constants::_Get_Sound_Status() {
    return SavedKeys::SoundStatus.Get(0) == 0;
}

void Constants::_Set_Music_Status(int musicValue) {
    const int status = std::min(musicValue, 1);
    SavedKeys::MusicStatus.Set(status);
    auto& sound = *hub().ref_soundController;
    if (status != 0) {
        sound.ref_AudioSourceBG->Stop();
    } else {
        sound.Play_backGroundMusic();
    }
}

bool Constants::_Get_Music_Status() {
    return SavedKeys::MusicStatus.Get(0) == 0;
}

void Constants::AdjustSensitivityVal(float val) {
    SavedKeys::Sensitivity.Set(val);
}

// A saved value reads within the slider's range; a missing one still reads 0, as ever.
float Constants::_Get_Sensitivity_Val() {
    return SavedKeys::Sensitivity.Has() ? kit::FPSLook::playableSensitivity(SavedKeys::Sensitivity.Get(0.0f))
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
