/*
 * Shows the saved settings on the panel's controls and writes each change back at once. Sound,
 * music and sensitivity go through the hub's Constants, while the ads consent goes through
 * SavedKeys and on to the ad code. Opening the panel refreshes every control, and each toggle
 * stores first and then redraws its own icon or caption from the stored state.
 */
#include "game/menu/Setting.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdPlugin.h"
#include "game/ads/MediationSettings.h"
#include "game/core/Constants.h"
#include "game/core/GameController.h"
#include "game/core/SavedKeys.h"
#include "game/menu/LinkNotice.h"
#include "game/menu/MenuHelpers.h"

namespace hg::game {

namespace {
// Dereferences the hub's reference unchecked, so Constants must be registered there before the
// panel is first enabled.
Constants& settings() {
    return *hub().ref_Constants;
}
} // namespace

// The strings are the names the scene's buttons and slider bind to, so renaming a method here
// means changing its bindings as well. The table is built once, on the first call.
const engine::MethodTable& Setting::methods() {
    static const engine::MethodTable t = engine::MethodTable::of<Setting>()
                                             .Add("SetSoundValue", &Setting::SetSoundValue)
                                             .Add("SetMusicValue", &Setting::SetMusicValue)
                                             .Add("SetSensitivityValue", &Setting::SetSensitivityValue)
                                             .Add("SetConsentValue", &Setting::SetConsentValue)
                                             .Add("ButtonClicked", &Setting::ButtonClicked)
                                             .Add("RemoveAdByIAP", &Setting::RemoveAdByIAP);
    return t;
}

void Setting::OnEnable() {
    RefreshSoundIcon();
    RefreshMusicIcon();
    RefreshConsent();
    // Showing the saved value is not a change of it: a value outside the slider's range stays saved as it is.
    sensitivitySlider->SetValueWithoutNotify(settings().GetSensitivityVal());
}

// Reads the state back from Constants, so after a toggle it has to run once the new value is
// stored.
void Setting::RefreshSoundIcon() {
    soundImg->sprite = settings().GetSoundStatus() ? soundOnSprite : soundOffSprite;
}

void Setting::RefreshMusicIcon() {
    musicImg->sprite = settings().GetMusicStatus() ? musicOnSprite : musicOffSprite;
}

void Setting::RefreshConsent() {
    // The caption is optional: without it the consent can still be changed, just not seen.
    if (engine::Text* t = consentTxt.get()) {
        t->text = SavedKeys::userConsent.Get(0) == 1 ? "ON" : "OFF";
    }
}

void Setting::SetConsentValue() {
    menuClick();
    // Only a saved 1 counts as agreed, so an answer never given flips to agreed on the first
    // press, as a saved 0 does.
    const bool agreed = SavedKeys::userConsent.Get(0) != 1;
    SavedKeys::userConsent.Set(agreed ? 1 : 0);
    // Answering here also marks the terms as shown.
    SavedKeys::TermsShown.Set(1);
    if (AdPlugin* plugin = AdPlugin::instance()) {
        plugin->SetConsent(agreed);
    } else {
        // Without a plugin instance the answer goes straight into the shared setting, so it is not
        // lost for this run.
        MediationSettings::userConsent = agreed;
    }
    engine::Debug::Logf("User consent {}", agreed ? 1 : 0);
    RefreshConsent();
}

void Setting::SetSoundValue() {
    Constants& c = settings();
    c.SetSoundStatus(c.GetSoundStatus() ? 1 : 0);
    RefreshSoundIcon();
}

void Setting::SetMusicValue() {
    Constants& c = settings();
    c.SetMusicStatus(c.GetMusicStatus() ? 1 : 0);
    RefreshMusicIcon();
}

void Setting::SetSensitivityValue() {
    settings().AdjustSensitivityVal(sensitivitySlider->value());
}

void Setting::ButtonClicked(std::string btnName) {
    menuClick();
    if (btnName == "More") {
        openLink(hub().moreAppLink);
    } else if (btnName == "Rate") {
        // Empty unless the scene sets it on the hub; the application refuses an empty link with a log line.
        openLink(hub().rateUsLink);
    }
}

void Setting::RemoveAdByIAP() {}

} // namespace hg::game
