/*
 * Turns left button presses into messages for the object under the pointer. Each frame a fresh
 * press picks a target by ray cast, a held button sends drags to it, and a release ends the press.
 */
#include "engine/physics/ColliderDrag.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

namespace hg::engine {

namespace {

Camera* pointerCamera() {
    if (Camera* main = Camera::main()) {
        return main;
    }
    auto cams = Camera::AllCameras();
    return cams.empty() ? nullptr : cams.back();
}

} // namespace

ColliderDrag::ColliderDrag(World& world) : world_(world), input_(world.service<InputSystem>()) {}

void ColliderDrag::FrameStart() {
    if (input_.MouseButtonDown(0)) {
        // Forgotten first, so a press that lands on the UI or on nothing sends no drags to the
        // previous object.
        target_.Reset();
        const UiSystem* ui = world_.FindService<UiSystem>();
        Camera* cam = pointerCamera();
        RaycastHit hit;
        if ((!ui || !ui->PointerCaptured()) && cam &&
            Physics::Raycast(cam->ScreenPointToRay(glm::vec3(input_.MousePosition(), 0.0f)), hit) &&
            hit.collider) {
            target_ = hit.collider->gameObject();
            target_->SendMessage("OnMouseDown");
        }
    } else if (input_.MouseButton(0)) {
        if (GameObject* g = target_.get()) {
            g->SendMessage("OnMouseDrag");
        }
    }
    // Tested apart from the press: a click that starts and ends within one frame still sends both
    // messages.
    if (input_.MouseButtonUp(0)) {
        if (GameObject* g = target_.get()) {
            g->SendMessage("OnMouseUp");
        }
        target_.Reset();
    }
}

} // namespace hg::engine

namespace hg::engine {

ServicePlace ColliderDrag::place() const {
    return ServicePlace::ColliderDrag;
}

} // namespace hg::engine
