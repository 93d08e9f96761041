/*
 * Turns an object while its collider is dragged: Awake requests the scene's ColliderDrag service,
 * the method table exposes OnMouseDrag by name, and each call applies one step of
 * rotation::dragTurn scaled by rotationSpeed.
 */
#include "game/shooting/MouseDragRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderDrag.h"
#include "game/shooting/RigMotion.h"

namespace hg::game {

const engine::MethodTable& MouseDragRotate::methods() {
    static const engine::MethodTable table =
        engine::MethodTable::of<MouseDragRotate>().Add("OnMouseDrag", &MouseDragRotate::OnMouseDrag);
    return table;
}

void MouseDragRotate::Awake() {
    world().service<engine::ColliderDrag>();
}

void MouseDragRotate::OnMouseDrag() {
    rotation::dragTurn(transform(), rotationSpeed);
}

} // namespace hg::game
