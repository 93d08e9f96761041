#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace hg::game {

// Films the last bullet: from behind it and a little to the side and above, always looking at the point it
// will hit, so the target is in the picture on every frame. The camera follows the bullet until it comes
// within `stopShort` metres of the hit point, then stays there and watches the bullet go in and the target
// fall. On a child of the bullet that carries AR_BulletController.
class LastBulletCamera final : public engine::Component {
public:
    // Metres behind the bullet, to its side (right, seen along the flight) and above it.
    float behind = 1.2f;
    float side = 0.35f;
    float above = 0.25f;
    // Where the camera stops: this far from the hit point along the flight.
    float stopShort = 4.0f;

    void Start() override;
    void LateUpdate() override;

    // Where the camera stands for a bullet at `bullet` on its way from `from` to `to`.
    glm::vec3 placeFor(const glm::vec3& from, const glm::vec3& to, const glm::vec3& bullet) const;

private:
    glm::vec3 from_{0.0f};
    glm::vec3 to_{0.0f};
    bool aimed_ = false;
};

} // namespace hg::game
