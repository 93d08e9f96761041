#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace hg::kit {

class ActionPreset;

// A regular bullet: flies from where it was spawned along its forward axis at `speed`, falls with the
// world's gravity × gravityScale, and casts one ray per physics step over the stretch it covers. On the first
// hit it reports to the hit receiver on the collider's object (its action preset first, when the receiver
// has the has-action flag), pushes a loose body, and is gone. Removed after lifeTime otherwise.
class BallisticBullet : public engine::Component {
public:
    float speed = 600.0f;
    float gravityScale = 1.0f;
    float damage = 100.0f;
    float hitForce = 50.0f;
    float lifeTime = 3.0f;
    int layerMask = engine::Physics::kDefaultRaycastLayers;
    // Colliders with these tags are flown through (the shooter's own).
    std::vector<std::string> ignoreTags{"Player"};
    // The cinematic this bullet carries; the one on its own object when unset.
    engine::Ref<ActionPreset> actionPreset;
    // Spawned where the bullet lands on something that takes no hit (the ground, a rock): a puff of dust.
    std::vector<engine::Prefab> missEffects;
    float missEffectLifeTime = 2.0f;
    // Heard there too.
    engine::ClipRef missSound;
    float missSoundVolume = 1.0f;

    void Start() override;
    void FixedUpdate() override;

    // Where the bullet was fired from, its current velocity and its direction of flight.
    glm::vec3 ShootingPoint() const { return origin_; }
    glm::vec3 Velocity() const { return velocity_; }
    glm::vec3 Forward() const;
    bool Landed() const { return landed_; }

private:
    void Launch();
    void Land(const engine::RaycastHit& hit);

    glm::vec3 origin_{0.0f};
    glm::vec3 velocity_{0.0f};
    bool launched_ = false;
    bool landed_ = false;
};

} // namespace hg::kit
