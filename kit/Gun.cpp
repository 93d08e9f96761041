#include "kit/Gun.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace hg::kit {

void Gun::setActive(bool state) {
    active = state;
    gameObject().SetActive(state);
    zooming = false;
    zoomIndex = 0;
    if (auto* cam = normalCamera.get()) {
        cam->fieldOfView = restFieldOfView;
    }
}

} // namespace hg::kit
