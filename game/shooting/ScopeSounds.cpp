#include "game/shooting/ScopeSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Scrollbar.h"
#include "game/shooting/GunZoomController.h"
#include "kit/Gun.h"

namespace hg::game {

void ScopeSounds::Awake() {
    gun_ = gameObject().GetComponent<kit::Gun>();
}

void ScopeSounds::OnEnable() {
    // The rifle comes out with its scope down; what the slider stood at before is no step.
    const kit::Gun* gun = gun_.get();
    wasZooming_ = gun && gun->zooming;
    lastStop_ = SliderStop();
}

int ScopeSounds::SliderStop() const {
    const engine::Scrollbar* slider = bar.get();
    return slider ? GunZoomController::ZoomIndex(slider->value(), slider->NumberOfSteps()) : 0;
}

void ScopeSounds::Update() {
    const kit::Gun* gun = gun_.get();
    if (!gun) {
        return;
    }
    if (gun->zooming != wasZooming_) {
        wasZooming_ = gun->zooming;
        play(wasZooming_ ? openSound : closeSound);
    }
    const int stop = SliderStop();
    if (stop != lastStop_) {
        lastStop_ = stop;
        // The slider only zooms while the scope is up; moved with the scope down it stays quiet.
        if (gun->zooming) {
            play(stepSound);
        }
    }
}

void ScopeSounds::play(const engine::ClipRef& clip) {
    if (auto* audio = gameObject().GetComponent<engine::AudioSource>(); audio && clip) {
        audio->PlayOneShot(clip, 0.8f);
    }
}

} // namespace hg::game
