/*
 * Turns keys and primary-pointer clicks into shots, scope toggles and zoom steps for the handler's
 * current gun. Update handles the keys first, then replays the frame's pointer events; the press
 * state lives in members because a press may last several frames.
 */
#include "kit/GunKeys.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiSystem.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace hg::kit {

using engine::Input;

void GunKeys::Update() {
    Gun* gun = handler ? handler->currentGun.get() : nullptr;
    // Forgetting the press here keeps a button held while the gun was away from firing it on
    // release.
    if (!gun || !gun->IsActiveAndEnabled()) {
        pressOwned_ = false;
        return;
    }
    if (Input::GetKeyDown(fireKey)) {
        gun->Shoot();
    }
    if (Input::GetKeyDown(scopeKey) || Input::GetMouseButtonDown(1)) {
        gun->ToggleZoom();
    }
    if (Input::GetKeyDown(zoomInKey)) {
        StepZoom(1);
    }
    if (Input::GetKeyDown(zoomOutKey)) {
        StepZoom(-1);
    }
    auto& input = world().service<engine::InputSystem>();
    const auto* ui = world().FindService<engine::UiSystem>();
    // The frame's presses and releases in the order they happened: a finger lifted and another put down in
    // the same frame are two presses, not one.
    for (const engine::PointerEvent& e : input.PointerEvents()) {
        if (e.button != 0 || !e.primary) {
            continue;
        }
        switch (e.type) {
        case engine::PointerEvent::Type::Down:
            // With no UI system, every press counts as one on the view.
            pressOwned_ = !(ui && ui->raycast(e.position));
            pressDragged_ = false;
            pressAt_ = e.position;
            break;
        case engine::PointerEvent::Type::Move:
            // The mark stays until the next press, so dragging away and back to the start still
            // does not fire.
            if (glm::length(e.position - pressAt_) >= engine::InputSystem::kDragThreshold) {
                pressDragged_ = true;
            }
            break;
        case engine::PointerEvent::Type::Up:
            if (pressOwned_ && !pressDragged_ &&
                glm::length(e.position - pressAt_) < engine::InputSystem::kDragThreshold) {
                gun->Shoot();
            }
            pressOwned_ = false;
            break;
        }
    }
}

void GunKeys::StepZoom(int steps) {
    engine::Scrollbar* bar = zoomBar.get();
    if (!bar) {
        return;
    }
    // n steps have n - 1 gaps: 5 steps move the bar by 0.25, say from 0.5 to 0.75. One step would
    // divide by zero, so fewer than two use 0.1.
    const int n = bar->NumberOfSteps();
    const float step = n >= 2 ? 1.0f / static_cast<float>(n - 1) : 0.1f;
    bar->SetValue(std::clamp(bar->value() + step * static_cast<float>(steps), 0.0f, 1.0f));
}

} // namespace hg::kit
