#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace hg::kit {

// The streak behind a flying bullet. Its object is a child of the bullet holding a mesh one unit long from
// its origin back along -Z; the trail stretches it over the way the bullet has come, up to maxLength, so it
// never reaches back past the muzzle.
class BulletTrail final : public engine::Component {
public:
    float maxLength = 6.0f;

    void Start() override;
    void LateUpdate() override;

private:
    glm::vec3 start_{0.0f};
};

} // namespace hg::kit
