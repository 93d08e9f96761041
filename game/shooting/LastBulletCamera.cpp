/*
 * Films a bullet's flight from behind, then holds on the hit. Start finds the bullet among its
 * parents, fixes both ends of the flight and detaches the camera; LateUpdate follows while the
 * bullet is active, then starts a single wait that ends by destroying this object.
 */
#include "game/shooting/LastBulletCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/shooting/AR_BulletController.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace hg::game {

void LastBulletCamera::Start() {
    const AR_BulletController* bullet = gameObject().GetComponentInParent<AR_BulletController>();
    if (!bullet) {
        engine::Debug::Logf("LastBulletCamera on '{}': no last bullet to film", gameObject().name);
        return;
    }
    bullet_ = bullet->gameObject();
    from_ = bullet->transform().position();
    // Read only once, so hitPoint must be filled in before this runs, as LastShot::Take does.
    to_ = bullet->hitPoint.point;
    transform().SetParent(nullptr, true);
    LateUpdate();
}

glm::vec3 LastBulletCamera::PlaceFor(const glm::vec3& from, const glm::vec3& to,
                                     const glm::vec3& bullet) const {
    glm::vec3 path = to - from;
    const float length = glm::length(path);
    const glm::vec3 dir = length > 1e-4f ? path / length : glm::vec3(0, 0, 1);
    const glm::vec3 up{0, 1, 0};
    // A vertical flight makes this product zero, and normalizing it would give NaN; the world's x
    // axis stands in.
    glm::vec3 right = glm::cross(up, dir);
    right = glm::length(right) > 1e-4f ? glm::normalize(right) : glm::vec3(1, 0, 0);
    // How far along the flight the camera is: behind the bullet, never past its stopping point, never
    // behind the muzzle by more than it trails the bullet.
    const float along =
        std::min(glm::dot(bullet - from, dir) - behind, std::max(length - stopShort, -behind));
    // On a 100 m flight with the default distances, a bullet at 50 m puts the camera at 48.6 m; at
    // 99 m it is held at 96 m. On a 3 m flight it stays 1 m behind the start.
    return from + dir * along + right * side + up * above;
}

void LastBulletCamera::LateUpdate() {
    const engine::GameObject* bullet = bullet_.get();
    if (bullet && bullet->activeInHierarchy()) {
        transform().SetPosition(PlaceFor(from_, to_, bullet->transform().position()));
        transform().LookAt(to_);
    } else if (bullet_.WasSet() && !holding_) {
        // The hit is delivered: stay where the flight ended.
        holding_ = true;
        StartRoutine(HoldOnTheHit());
    }
}

engine::Routine LastBulletCamera::HoldOnTheHit() {
    // Real time, so a slowed or paused game clock does not stretch the hold.
    co_await engine::WaitForSecondsRealtime{holdSeconds};
    world().Destroy(gameObject());
}

} // namespace hg::game
