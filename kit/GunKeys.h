#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

#include <string>

namespace hg::engine {
class Scrollbar;
}

namespace hg::kit {

class GunHandler;

// The rifle on a desktop: keys and mouse buttons beside the on-screen controls. A left click that neither
// dragged the view nor began on the screen's controls fires; the zoom keys step the zoom slider.
class GunKeys final : public engine::Component {
public:
    engine::Ref<GunHandler> handler;
    // The scope's zoom slider; the zoom keys do nothing without it.
    engine::Ref<engine::Scrollbar> zoomBar;
    std::string fireKey = "space";
    std::string scopeKey = "z";
    std::string zoomInKey = "e";
    std::string zoomOutKey = "q";

    void Update() override;

private:
    void StepZoom(int steps);
    bool pressOwned_ = false; // the left button went down on the view, not on a control
    bool pressDragged_ = false;
    glm::vec2 pressAt_{0.0f};
};

} // namespace hg::kit
