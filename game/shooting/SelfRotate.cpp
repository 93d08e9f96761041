#include "game/shooting/SelfRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/ColliderDrag.h"
#include "engine/input/Input.h"

namespace hg::game {

const engine::MethodTable& SelfRotate::methods() {
    static const engine::MethodTable table = engine::MethodTable::of<SelfRotate>()
                                                 .add("OnMouseDrag", &SelfRotate::OnMouseDrag)
                                                 .add("OnMouseUp", &SelfRotate::OnMouseUp);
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
    transform().Rotate({0, autoRotateSpeed, 0});
}

void SelfRotate::OnMouseDrag() {
    engine::Transform& self = transform();
    XaxisRotation = engine::Input::GetAxis("Mouse X") * rotationSpeed;
    self.RotateAround(self.position(), {0, -1, 0}, XaxisRotation);
}

void SelfRotate::OnMouseUp() {
    if (XaxisRotation >= 0) {
        autoRotateSpeed = -autoRotateSpeed;
    }
}

} // namespace hg::game
