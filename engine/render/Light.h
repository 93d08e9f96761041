#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace hg::engine {

// The scene's sun: a directional light shining along its transform's +Z.
class Light final : public Component {
public:
    glm::vec4 color{1.0f, 0.96f, 0.84f, 1.0f};
    float intensity = 1.0f;
    bool shadows = false;

    void OnEnable() override;
    void OnDisable() override;

    // Direction the light travels, in world space.
    glm::vec3 direction() const;
};

} // namespace hg::engine
