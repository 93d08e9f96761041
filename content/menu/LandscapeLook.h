#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

#include <glm/vec4.hpp>

namespace hg::engine {
class Light;
}

namespace hg::content {

// On a landscape of the menu's backdrop: while it is the one shown, the scene has its sky, fog, ambient
// light and sun, so that snow looks like snow behind the panels.
class LandscapeLook final : public engine::Component {
public:
    engine::MaterialRef sky;
    glm::vec4 fog{0.0f};
    float fogDensity = 0.0f;
    glm::vec4 ambient{0.4f};
    engine::Ref<engine::Light> sun;

    void OnEnable() override;
};

} // namespace hg::content
