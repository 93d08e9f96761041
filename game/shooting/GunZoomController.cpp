#include "game/shooting/GunZoomController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "kit/Gun.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace hg::game {

void GunZoomController::Awake() {
    ref_Gun = gameObject().GetComponent<kit::Gun>();
    // In slider mode the slider, not the rifle's own zoom step, says how far the scope zooms: one owner of
    // the field of view.
    if (kit::Gun* gun = ref_Gun.get(); gun && gun->zoomMode == kit::Gun::ZoomMode::Slider) {
        gun->zoomDrivenElsewhere = true;
    }
}

void GunZoomController::OnEnable() {
    miniMap->SetActive(true);
}

void GunZoomController::OnDisable() {
    if (engine::GameObject* map = miniMap.get()) {
        map->SetActive(false);
    }
    // The rifle put away (the last bullet's flight, a wave's intro, a tame animal's death view) takes this
    // controller's updates with it: the scope's ring must not stay behind over a view that is not the
    // scope's.
    if (engine::GameObject* hud = scopeHUD.get()) {
        hud->SetActive(false);
    }
}

int GunZoomController::ZoomIndex(float value, int steps) {
    // 1 ÷ 0 is an infinitely wide step: every value falls in the first one.
    if (steps <= 0) {
        return 0;
    }
    const float s = 1.0f / static_cast<float>(steps);
    // nearbyint rounds half to even under the default rounding mode.
    return static_cast<int>(std::nearbyint(value / s));
}

float GunZoomController::Magnification(float restFieldOfView, float fieldOfView) {
    const auto halfTan = [](float degrees) { return std::tan(degrees * 0.5f * 3.14159265f / 180.0f); };
    const float narrow = halfTan(fieldOfView);
    return narrow > 0.0f ? halfTan(restFieldOfView) / narrow : 1.0f;
}

void GunZoomController::Update() {
    kit::Gun& gun = *ref_Gun;
    if (gun.zoomMode != kit::Gun::ZoomMode::Slider) {
        return;
    }
    engine::Camera& camera = *gun.normalCamera;
    if (gun.zooming && !gun.zoomFOVLists.empty()) {
        const engine::Scrollbar& slider = *bar;
        const int index = ZoomIndex(slider.value(), slider.NumberOfSteps());
        // A list shorter than the slider's stops: the stops past its end use its last entry.
        const std::size_t last = gun.zoomFOVLists.size() - 1;
        const float fov = gun.zoomFOVLists[std::min(static_cast<std::size_t>(std::max(index, 0)), last)];
        kit::Gun::EaseFieldOfView(camera, fov);
        // For the view on screen, so a drag turns it as far as it looks while the zoom is still moving.
        gun.sensitivityZoom = gun.ZoomedSensitivityFor(camera.fieldOfView);
        if (engine::Text* power = magnification.get()) {
            power->text =
                fmt::format("{:.1f}\xc3\x97", Magnification(gun.restFieldOfView, camera.fieldOfView));
        }
    }
    scopeHUD->SetActive(camera.enabled() && gun.zooming);
}

} // namespace hg::game
