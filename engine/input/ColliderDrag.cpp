/*
 * Sends OnMouseDown, OnMouseDrag and OnMouseUp to the object whose collider was under the pointer
 * when button 0 went down. The press picks the target by raycast; later frames message that same
 * object wherever the pointer has moved, until release clears it.
 */
#include "engine/input/ColliderDrag.h"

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
    // With no main camera the last one listed serves; with none at all, the press picks no target.
    auto cams = Camera::allCameras();
    return cams.empty() ? nullptr : cams.back();
}

} // namespace

ColliderDrag::ColliderDrag(World& world) : world_(world), input_(world.service<InputSystem>()) {}

void ColliderDrag::frameStart() {
    if (input_.mouseButtonDown(0)) {
        target_.reset();
        const UiSystem* ui = world_.findService<UiSystem>();
        Camera* cam = pointerCamera();
        RaycastHit hit;
        if ((!ui || !ui->pointerCaptured()) && cam &&
            Physics::Raycast(cam->ScreenPointToRay(glm::vec3(input_.mousePosition(), 0.0f)), hit) &&
            hit.collider) {
            target_ = hit.collider->gameObject();
            target_->SendMessage("OnMouseDown");
        }
    } else if (input_.mouseButton(0)) {
        // Null when the press hit nothing, so the drag stays silent.
        if (GameObject* g = target_.get()) {
            g->SendMessage("OnMouseDrag");
        }
    }
    // Not an else branch: a press and release within one frame still sends both messages.
    if (input_.mouseButtonUp(0)) {
        if (GameObject* g = target_.get()) {
            g->SendMessage("OnMouseUp");
        }
        target_.reset();
    }
}

} // namespace hg::engine

namespace hg::engine {

ServicePlace ColliderDrag::place() const {
    return ServicePlace::ColliderDrag;
}

} // namespace hg::engine
