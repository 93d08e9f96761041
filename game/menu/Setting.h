#pragma once

// Scene wiring: on the settings panel (TopBar's SettingScreen), inactive when the scene loads. Set
// sensitivitySlider (its range is the scene's), soundImg and musicImg with the four on/off sprites. Bind the
// sound button to SetSoundValue, the music button to SetMusicValue, the slider's value-changed event to
// SetSensitivityValue, the link buttons to ButtonClicked("More") / ButtonClicked("Rate"), and the ads button
// to SetConsentValue with consentTxt on its caption. The scene needs Constants and a SoundController (reached
// through the hub).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace hg::engine {
class Image;
class Slider;
class Text;
} // namespace hg::engine

namespace hg::game {

// The settings panel: sound and music on/off, aiming sensitivity and two links. It keeps nothing itself; the
// controls mirror Constants and write the player's changes straight back.
class Setting final : public engine::Component {
public:
    engine::Ref<engine::Slider> sensitivitySlider;
    engine::Ref<engine::Image> soundImg;
    engine::Ref<engine::Image> musicImg;
    engine::SpriteRef soundOnSprite, soundOffSprite;
    engine::SpriteRef musicOnSprite, musicOffSprite;
    // The answer to the ads question, which the player may change here at any time.
    engine::Ref<engine::Text> consentTxt;

    void OnEnable() override;

    // The toggles play no click of their own: turning sound on clicks through Constants, music is silent.
    void SetSoundValue();
    void SetMusicValue();
    void SetSensitivityValue();
    // Turns personalised ads on or off: the same saved answer as the start-up question gives, for the next
    // ad request on.
    void SetConsentValue();
    // "More" and "Rate".
    void ButtonClicked(std::string btnName);
    void RemoveAdByIAP();

    HG_METHODS()

private:
    void RefreshSoundIcon();
    void RefreshMusicIcon();
    void RefreshConsent();
};

} // namespace hg::game
