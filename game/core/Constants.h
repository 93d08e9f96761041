#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldLocal.h"

namespace hg::game {

// The settings of sound, music and aiming sensitivity, over the saved preferences. The setters take a muted
// flag, the getters answer "is it on": inverse senses of one saved value.
class Constants final : public engine::Component {
public:
    void Awake() override;

    // Saves min(soundValue, 1) as the sound status (0 on, 1 off), silences or restores every effect, then
    // clicks if sound is now on.
    void SetSoundStatus(int soundValue);
    bool GetSoundStatus();
    // Saves min(musicValue, 1) as the music status; off stops the music at once, on starts it.
    void SetMusicStatus(int musicValue);
    bool GetMusicStatus();
    void AdjustSensitivityVal(float val);
    float GetSensitivityVal();
    // The saved volumes. While the key holds a status instead of a volume, the first-start volume.
    float GetSoundValue();
    float GetMusicValue();
    void AdjustSoundVal(float val);
    void AdjustMusicVal(float val);

    HG_METHODS()

private:
    // The first one of the world.
    static const engine::WorldLocal<engine::Ref<Constants>> _instance;
    float defaultSensitivityVal = 2.0f;
    float deafaultSoundValue = 1.0f;
    float defaultMusicValue = 0.5f;
};

} // namespace hg::game
