#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

#include <glm/vec3.hpp>

namespace hg::kit {

// The soldiers' projectile. It is pushed by its rigid body (or flies at `speed` along its forward axis
// without one) and casts a ray over the stretch it covered each physics step; a character it hits takes
// `damage` through its damage receiver. It is gone after its first hit.
class EnemyBullet : public engine::Component {
public:
    static constexpr int kDamage = 10;

    int damage = kDamage;
    // Used only without a rigid body.
    float speed = 100.0f;
    int layerMask = engine::Physics::kDefaultRaycastLayers;

    void Start() override;
    void FixedUpdate() override;

    bool Landed() const { return landed_; }

private:
    glm::vec3 previous_{0.0f};
    bool started_ = false;
    bool landed_ = false;
};

} // namespace hg::kit
