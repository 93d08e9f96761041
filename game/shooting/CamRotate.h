#pragma once

#include "engine/core/Component.h"

namespace hg::game {

// Turns its object steadily about its own vertical axis.
class CamRotate final : public engine::Component {
public:
    // Degrees per second.
    float rotationSpeed = 5.0f;

    void Update() override;
};

} // namespace hg::game
