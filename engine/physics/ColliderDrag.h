#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Service.h"

namespace hg::engine {

class GameObject;
class InputSystem;
class World;

// Pointer presses on colliders. The object whose collider a press lands on (a ray from the main camera, or
// the topmost camera when none is tagged "MainCamera") gets "OnMouseDown", then "OnMouseDrag" every frame
// while the button stays down, and "OnMouseUp" when it lifts. A press that begins on the UI is the UI's.
class ColliderDrag final : public Service {
public:
    explicit ColliderDrag(World& world);
    ServicePlace place() const override;
    void FrameStart() override;
    // The object being pressed or dragged, or nullptr.
    GameObject* target() const { return target_.get(); }

private:
    World& world_;
    InputSystem& input_;
    Ref<GameObject> target_;
};

} // namespace hg::engine
