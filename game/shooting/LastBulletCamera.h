#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <glm/vec3.hpp>

namespace hg::engine {
class GameObject;
}

namespace hg::game {

// Films the last bullet: from behind it and a little to the side and above, always looking at the point it
// will hit, so the target is in the picture on every frame. The camera follows the bullet until it comes
// within `stopShort` metres of the hit point, then stays there and watches it go in. Made as a child of the
// bullet that carries AR_BulletController, it leaves the bullet when it starts, so that once the hit has
// been delivered and the bullet is put away it still shows the target falling for `holdSeconds`.
class LastBulletCamera final : public engine::Component {
public:
    // Metres behind the bullet, to its side (right, seen along the flight) and above it.
    float behind = 1.4f;
    float side = 0.5f;
    float above = 0.2f;
    // Where the camera stops: this far from the hit point along the flight.
    float stopShort = 4.0f;
    // Real seconds it stays on the hit after the bullet is gone.
    float holdSeconds = 1.2f;

    void Start() override;
    void LateUpdate() override;

    // Where the camera stands for a bullet at `bullet` on its way from `from` to `to`.
    glm::vec3 PlaceFor(const glm::vec3& from, const glm::vec3& to, const glm::vec3& bullet) const;

private:
    engine::Routine HoldOnTheHit();

    engine::Ref<engine::GameObject> bullet_;
    glm::vec3 from_{0.0f};
    glm::vec3 to_{0.0f};
    bool holding_ = false;
};

} // namespace hg::game
