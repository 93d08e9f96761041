#include "game/menu/Setting.h"

#include "engine/app/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/Constants.h"
#include "game/core/GameController.h"
#include "game/menu/MenuHelpers.h"

namespace hg::game {

namespace {
Constants& settings() {
    return *hub().ref_Constants;
}
} // namespace

const engine::MethodTable& Setting::methods() {
    static const engine::MethodTable t = engine::MethodTable::of<Setting>()
                                             .add("SetSoundValue", &Setting::SetSoundValue)
                                             .add("SetMusicValue", &Setting::SetMusicValue)
                                             .add("SetSensitivityValue", &Setting::SetSensitivityValue)
                                             .add("ButtonClicked", &Setting::ButtonClicked)
                                             .add("RemoveAdByIAP", &Setting::RemoveAdByIAP);
    return t;
}

void Setting::OnEnable() {
    refreshSoundIcon();
    refreshMusicIcon();
    // Showing the saved value is not a change of it: a value outside the slider's range stays saved as it is.
    sensitivitySlider->SetValueWithoutNotify(settings()._Get_Sensitivity_Val());
}

void Setting::refreshSoundIcon() {
    soundImg->sprite = settings()._Get_Sound_Status() ? soundOnSprite : soundOffSprite;
}

void Setting::refreshMusicIcon() {
    musicImg->sprite = settings()._Get_Music_Status() ? musicOnSprite : musicOffSprite;
}

void Setting::SetSoundValue() {
    Constants& c = settings();
    c._Set_Sound_Status(c._Get_Sound_Status() ? 1 : 0);
    refreshSoundIcon();
}

void Setting::SetMusicValue() {
    Constants& c = settings();
    c._Set_Music_Status(c._Get_Music_Status() ? 1 : 0);
    refreshMusicIcon();
}

void Setting::SetSensitivityValue() {
    settings().AdjustSensitivityVal(sensitivitySlider->value());
}

void Setting::ButtonClicked(std::string btnName) {
    menuClick();
    if (btnName == "More") {
        engine::Application::OpenURL(hub().moreAppLink);
    } else if (btnName == "Rate") {
        // Empty unless the scene sets it on the hub; the application refuses an empty link with a log line.
        engine::Application::OpenURL(hub().rateUsLink);
    }
}

void Setting::RemoveAdByIAP() {}

} // namespace hg::game
