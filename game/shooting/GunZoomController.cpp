#include "game/shooting/GunZoomController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Scrollbar.h"
#include "kit/Gun.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace hg::game {

void GunZoomController::Awake() {
    ref_Gun = gameObject().GetComponent<kit::Gun>();
}

void GunZoomController::OnEnable() {
    miniMap->SetActive(true);
}

void GunZoomController::OnDisable() {
    if (engine::GameObject* map = miniMap.get()) {
        map->SetActive(false);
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

void GunZoomController::Update() {
    kit::Gun& gun = *ref_Gun;
    if (gun.zoomMode != kit::Gun::ZoomMode::Slider) {
        return;
    }
    engine::Camera& camera = *gun.normalCamera;
    if (gun.zooming && !gun.zoomFOVLists.empty()) {
        const engine::Scrollbar& slider = *bar;
        const int index = ZoomIndex(slider.value(), slider.numberOfSteps());
        // A list shorter than the slider's stops: the stops past its end use its last entry.
        const std::size_t last = gun.zoomFOVLists.size() - 1;
        const float fov = gun.zoomFOVLists[std::min(static_cast<std::size_t>(std::max(index, 0)), last)];
        gun.sensitivityZoom = fov * ((gun.sensitivity * 0.16f) / 10.0f);
        // One tenth of the remaining gap per frame, whatever the frame time.
        const float f = camera.fieldOfView;
        camera.fieldOfView = f + (fov - f) / 10.0f;
    }
    scopeHUD->SetActive(camera.enabled() && gun.zooming);
}

} // namespace hg::game
