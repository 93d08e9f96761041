/*
 * Adds a fixed turn to the object each frame and the pointer's turn on top of it while dragged.
 * The last drag turn is kept so that its sign can decide, on release, whether the spin is
 * reversed.
 */
#include "game/shooting/SelfRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderDrag.h"
#include "game/shooting/RigMotion.h"

namespace hg::game {

const engine::MethodTable& SelfRotate::methods() {
    static const engine::MethodTable table = engine::MethodTable::of<SelfRotate>()
                                                 .Add("OnMouseDrag", &SelfRotate::OnMouseDrag)
                                                 .Add("OnMouseUp", &SelfRotate::OnMouseUp);
    return table;
}

void SelfRotate::OnEnable() {
    world().service<engine::ColliderDrag>(); // presses on this collider are followed from now on
    initialRot = transform().localRotation;
}

void SelfRotate::OnDisable() {
    transform().localRotation = initialRot;
}

void SelfRotate::Update() {
    rotation::spin(transform(), autoRotateSpeed);
}

void SelfRotate::OnMouseDrag() {
    XaxisRotation = rotation::dragTurn(transform(), rotationSpeed);
}

void SelfRotate::OnMouseUp() {
    // The sign is flipped rather than set: 2 becomes -2, and another release with a turn of zero
    // or more makes it 2 again.
    if (XaxisRotation >= 0) {
        autoRotateSpeed = -autoRotateSpeed;
    }
}

} // namespace hg::game
