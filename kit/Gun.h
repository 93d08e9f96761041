#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hg::engine {
class Camera;
}

namespace hg::kit {

// The rifle. For now it holds what the level flow and the rig use: the scope's zooming flag, the view camera
// it zooms, and putting the rifle away or bringing it back.
class Gun : public engine::Component {
public:
    // True while the player looks through the scope.
    bool zooming = false;
    // The kit's own zoom step.
    int zoomIndex = 0;
    // The first-person view camera; its field of view is what the scope zooms.
    engine::Ref<engine::Camera> normalCamera;
    // The view camera's field of view before any zoom.
    float restFieldOfView = 60.0f;
    // Whether the rifle is in the player's hands.
    bool active = false;

    // Shows or hides the rifle with its object; either way the scope is closed and the view unzoomed.
    void setActive(bool state);
};

} // namespace hg::kit
