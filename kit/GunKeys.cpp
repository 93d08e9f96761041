#include "kit/GunKeys.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiSystem.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <algorithm>

namespace hg::kit {

using engine::Input;

void GunKeys::Update() {
    Gun* gun = handler ? handler->currentGun.get() : nullptr;
    if (!gun || !gun->isActiveAndEnabled()) {
        pressOwned_ = false;
        return;
    }
    if (Input::GetKeyDown(fireKey)) {
        gun->Shoot();
    }
    if (Input::GetKeyDown(scopeKey) || Input::GetMouseButtonDown(1)) {
        gun->toggleZoom();
    }
    if (Input::GetKeyDown(zoomInKey)) {
        stepZoom(1);
    }
    if (Input::GetKeyDown(zoomOutKey)) {
        stepZoom(-1);
    }
    auto& input = world().service<engine::InputSystem>();
    if (Input::GetMouseButtonDown(0)) {
        const auto* ui = world().findService<engine::UiSystem>();
        pressOwned_ = !(ui && ui->pointerCaptured());
        pressDragged_ = false;
    }
    if (Input::GetMouseButton(0) && input.dragging()) {
        pressDragged_ = true;
    }
    if (Input::GetMouseButtonUp(0)) {
        if (pressOwned_ && !pressDragged_ && !input.dragging()) {
            gun->Shoot();
        }
        pressOwned_ = false;
    }
}

void GunKeys::stepZoom(int steps) {
    engine::Scrollbar* bar = zoomBar.get();
    if (!bar) {
        return;
    }
    const int n = bar->numberOfSteps();
    const float step = n >= 2 ? 1.0f / static_cast<float>(n - 1) : 0.1f;
    bar->setValue(std::clamp(bar->value() + step * static_cast<float>(steps), 0.0f, 1.0f));
}

} // namespace hg::kit
