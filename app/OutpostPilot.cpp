/*
 * Plays the Outpost one decision per frame: find flow, gun and camera, choose a visible soldier,
 * then either fire or keep turning toward the chest. The target is chosen afresh each time, so
 * nothing needs clearing when a soldier falls or steps behind cover. Shots are held back by the
 * aiming tolerance, the gun's own readiness and a short pause in game time.
 */
#include "app/OutpostPilot.h"

#include "content/outpost/OutpostFlow.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/shooting/DamageManager.h"
#include "game/shooting/EnemyAdvanced.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

namespace hg::app {

namespace {

// Game seconds for a bullet to land before the same soldier is shot at again.
constexpr double kSettle = 0.25;
// Half the width of a soldier's chest, in metres: the sights must be inside it.
constexpr float kChestHalfWidth = 0.2f;

bool standing(const game::EnemyAdvanced& s) {
    // A soldier without a DamageManager counts as standing as long as its object is active.
    const auto* d = s.gameObject().GetComponent<game::DamageManager>();
    return s.gameObject().activeInHierarchy() && (!d || !d->dead());
}

} // namespace

std::function<void(engine::World&)> OutpostPilot::chain(engine::World& w, bool touch,
                                                        std::function<void(engine::World&)> next) {
    // std::function must be copyable, so the pilot is held by shared_ptr and copies of the hook
    // share one aim and shot count. The pilot keeps a reference to `w`, which must outlive the
    // hook.
    auto pilot = std::make_shared<OutpostPilot>(w, touch);
    return [pilot, next = std::move(next)](engine::World& world) {
        pilot->AfterFrame();
        if (next) {
            next(world);
        }
    };
}

kit::Gun* OutpostPilot::GunInHand() const {
    auto* handler = world_.FindObjectOfType<kit::GunHandler>();
    kit::Gun* gun = handler ? handler->currentGun.get() : nullptr;
    if (!gun || !gun->active || !gun->gameObject().activeInHierarchy()) {
        return nullptr;
    }
    return gun;
}

glm::vec3 OutpostPilot::Chest(const game::EnemyAdvanced& s) {
    return s.transform().position() + glm::vec3(0.0f, 0.25f, 0.0f);
}

bool OutpostPilot::LineClear(const glm::vec3& eye, const game::EnemyAdvanced& s) const {
    const glm::vec3 to = Chest(s) - eye;
    engine::RaycastHit hit;
    // The ray runs 2 m past the chest so that it can still meet a collider lying behind that
    // point. Hitting nothing counts as not clear, as does hitting something outside the soldier's
    // hierarchy.
    if (!engine::Physics::Raycast(eye, glm::normalize(to), hit, glm::length(to) + 2.0f) || !hit.collider) {
        return false;
    }
    return hit.collider->transform().IsChildOf(s.transform());
}

game::EnemyAdvanced* OutpostPilot::PickTarget(const glm::vec3& eye) const {
    game::EnemyAdvanced* best = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (auto* s : world_.FindObjectsOfType<game::EnemyAdvanced>()) {
        if (!standing(*s) || !LineClear(eye, *s)) {
            continue;
        }
        const float d = glm::distance(eye, Chest(*s));
        if (d < nearest) {
            nearest = d;
            best = s;
        }
    }
    return best;
}

void OutpostPilot::AfterFrame() {
    auto* flow = world_.FindObjectOfType<content::OutpostFlow>();
    kit::Gun* gun = GunInHand();
    engine::Camera* cam = hands_.ViewCamera();
    if (!flow || flow->Finished() || !gun || !cam) {
        // The drag is held across frames, so it has to be let go whenever there is nothing to aim
        // at.
        hands_.ReleaseLook();
        return;
    }
    if (hands_.Busy()) {
        return;
    }
    const glm::vec3 eye = cam->transform().position();
    game::EnemyAdvanced* target = PickTarget(eye);
    if (!target) {
        hands_.ReleaseLook();
        return;
    }
    const glm::vec3 aim = Chest(*target);
    const float distance = glm::length(aim - eye);
    // The angle the chest's half width fills at this distance: at 10 m atan(0.02) is about 1.1
    // degrees, at 2 m about 5.7. Distances under 1 m are taken as 1 m, which caps it near 11.3
    // degrees and avoids dividing by zero.
    const float tolerance = glm::degrees(std::atan(kChestHalfWidth / std::max(distance, 1.0f)));
    const double now = world_.time().time;
    if (hands_.AngleTo(aim) <= tolerance && gun->CanShoot() && now >= nextShotAt_) {
        if (engine::Button* fire = hands_.FindButton({"fire"})) {
            hands_.TapSelectable(*fire);
            ++shots_;
            nextShotAt_ = now + kSettle;
            return;
        }
    }
    // Also reached when the sights are on but the shot must wait or no fire button is found, so
    // the view keeps following a moving soldier.
    hands_.LookToward(aim);
}

} // namespace hg::app
