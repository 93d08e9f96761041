/*
 * Aims and fires the rifle at predators, through the gestures of InputDriver. AfterFrame refreshes
 * the predator list, then their tracks, then the bullet speed, and only then picks a target and
 * works out where to aim, since the later steps read what the earlier ones stored. A frame ends in
 * one action at most: a scope tap, a shot or a turn of the view. With no usable gun or no living
 * predator the look is released instead.
 */
#include "app/Autoplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/animals/PredatorAnimal.h"
#include "kit/BallisticBullet.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace hg::app {

namespace {

// Frames between the decision to fire and the bullet leaving: the press, then the release that clicks.
constexpr int kFireLatencyFrames = 2;
// Beyond this distance the scope is opened, below the closing distance it is put down again.
constexpr float kScopeOpen = 70.0f;
// The gap between the two distances stops the scope from flapping: at 50 it stays as it is, open
// or shut.
constexpr float kScopeClose = 35.0f;
// Game seconds given to a bullet to land before the same predator is shot at again.
constexpr double kSettle = 0.3;

bool isPrey(const std::string& tag) {
    return tag == "Goat" || tag == "Stag" || tag == "Sheep" || tag == "cow" || tag == "zebra";
}

} // namespace

kit::Gun* Autoplay::GunInHand() const {
    auto* handler = world_.FindObjectOfType<kit::GunHandler>();
    kit::Gun* gun = handler ? handler->currentGun.get() : nullptr;
    if (!gun || !gun->active || !gun->gameObject().activeInHierarchy()) {
        return nullptr;
    }
    // AfterFrame dereferences this camera without a test of its own, so a gun without a working
    // one must not get through.
    auto* cam = gun->normalCamera.get();
    if (!cam || !cam->IsActiveAndEnabled()) {
        return nullptr;
    }
    return gun;
}

void Autoplay::LearnBulletSpeed() {
    for (auto* b : world_.FindObjectsOfType<kit::BallisticBullet>()) {
        const float v = glm::length(b->Velocity());
        // A bullet that hardly moves would make the flight times in LeadPoint enormous, so it is
        // passed over. With none in flight the last speed stays.
        if (v > 1.0f) {
            bulletSpeed_ = v;
            return;
        }
    }
}

void Autoplay::UpdateTracks() {
    const double now = world_.time().time;
    std::map<std::uint64_t, Track> next;
    for (auto* p : predators_) {
        const auto id = p->gameObject().InstanceId();
        Track t;
        t.position = p->transform().position();
        t.time = now;
        if (auto it = tracks_.find(id); it != tracks_.end()) {
            // While game time stands still dt is 0, and the old velocity is kept rather than
            // dividing by it. A predator seen for the first time has velocity 0 until the next
            // frame.
            const double dt = now - it->second.time;
            t.velocity =
                dt > 1e-6 ? (t.position - it->second.position) / static_cast<float>(dt) : it->second.velocity;
        }
        next[id] = t;
    }
    tracks_ = std::move(next);
}

game::PredatorAnimal* Autoplay::PickTarget() {
    game::PredatorAnimal* best = nullptr;
    float bestTime = std::numeric_limits<float>::infinity();
    for (auto* p : predators_) {
        if (p->dead()) {
            continue;
        }
        float seconds = 1e6f; // no prey left to reach: last in the queue, but still a kill to make
        if (auto* prey = p->target.get(); prey && prey->activeInHierarchy()) {
            const glm::vec3 gap = prey->transform().position() - p->transform().position();
            const float distance =
                std::max(0.0f, glm::length(glm::vec3(gap.x, 0.0f, gap.z)) - p->minDistance);
            // UpdateTracks has just made an entry for each of these predators, so the lookup finds
            // one. The walking speed is the floor for one that stands still: 10 units to go at 5 a
            // second rank as 2 seconds.
            float speed = glm::length(tracks_[p->gameObject().InstanceId()].velocity);
            speed = std::max({speed, p->walkSpeed, 0.1f});
            seconds = distance / speed;
        }
        if (seconds < bestTime) {
            bestTime = seconds;
            best = p;
        }
    }
    return best;
}

glm::vec3 Autoplay::BodyPoint(game::PredatorAnimal& p) const {
    if (auto* c = p.gameObject().GetComponent<engine::Collider>(); c && c->enabled()) {
        return c->bounds().center;
    }
    for (auto* c : p.gameObject().GetComponentsInChildren<engine::Collider>()) {
        if (c->enabled()) {
            return c->bounds().center;
        }
    }
    return p.transform().position() + glm::vec3(0.0f, 0.5f, 0.0f);
}

float Autoplay::BodyRadius(game::PredatorAnimal& p) const {
    if (auto* c = p.gameObject().GetComponent<engine::Collider>()) {
        const glm::vec3 e = c->bounds().extents;
        return std::max(0.05f, std::min({e.x, e.y, e.z}));
    }
    return 0.2f;
}

glm::vec3 Autoplay::LeadPoint(game::PredatorAnimal& p, const engine::Camera& cam) const {
    const glm::vec3 body = BodyPoint(p);
    const auto it = tracks_.find(p.gameObject().InstanceId());
    const glm::vec3 v = it != tracks_.end() ? it->second.velocity : glm::vec3(0.0f);
    // For 300 units at speed 600, flight is 0.5 s; two frames of 0.02 s add 0.04 s, so a predator
    // running at 5 is led by 2.7. The drop uses the flight alone, as the bullet does not fall
    // before it leaves: with gravity 9.81 it is about 1.23.
    const float flight = glm::length(body - cam.transform().position()) / bulletSpeed_;
    const float latency = kFireLatencyFrames * std::max(1e-3f, world_.time().deltaTime);
    const float t = flight + latency;
    // The bullet drops on its way: aim above by as much.
    const float drop = 0.5f * std::abs(engine::Physics::Gravity().y) * flight * flight;
    return body + v * t + glm::vec3(0.0f, drop, 0.0f);
}

bool Autoplay::LineClear(game::PredatorAnimal& p, const engine::Camera& cam, const glm::vec3& aim) const {
    const glm::vec3 from = cam.transform().position();
    const glm::vec3 to = aim - from;
    engine::RaycastHit hit;
    // The ray goes 5 units beyond the aim point to find what a miss would strike. With the aim 100
    // away, a rock at 98 blocks the shot, one at 99.8 does not, and a goat blocks it even at 103.
    if (!engine::Physics::Raycast(from, glm::normalize(to), hit, glm::length(to) + 5.0f)) {
        return true;
    }
    engine::GameObject& g = hit.collider->gameObject();
    if (&g == &p.gameObject() || g.transform().IsChildOf(p.transform())) {
        return true;
    }
    // Something else first: never through a tame animal, nor through cover in front of the predator.
    return !isPrey(g.tag) && hit.distance > glm::length(to) - 0.5f;
}

void Autoplay::AfterFrame() {
    predators_ = world_.FindObjectsOfType<game::PredatorAnimal>();
    UpdateTracks();
    LearnBulletSpeed();
    kit::Gun* gun = GunInHand();
    if (!gun) {
        hands_.ReleaseLook();
        return;
    }
    engine::Camera& cam = *gun->normalCamera;
    game::PredatorAnimal* target = PickTarget();
    if (!target) {
        hands_.ReleaseLook();
        return;
    }
    if (hands_.Busy()) {
        return;
    }
    const glm::vec3 aim = LeadPoint(*target, cam);
    const float distance = glm::length(aim - cam.transform().position());

    if (auto* scope = hands_.FindButton({"scope"})) {
        if ((!gun->zooming && distance > kScopeOpen) || (gun->zooming && distance < kScopeClose)) {
            hands_.TapSelectable(*scope);
            return;
        }
    }

    // The angle under which 0.6 of the body radius is seen: radius 0.5 at distance 50 gives
    // atan(0.006), about 0.34 degrees. The farther the target, the finer the aim has to be.
    const float tolerance = glm::degrees(std::atan(0.6f * BodyRadius(*target) / std::max(distance, 1.0f)));
    const bool onTarget = hands_.AngleTo(aim) <= tolerance;
    const double now = world_.time().time;
    if (onTarget && gun->CanShoot() && now >= nextShotAt_ && LineClear(*target, cam, aim)) {
        engine::Button* fire = hands_.FindButton({"fire", "shoot"});
        if (!fire) {
            if (!noFireButtonLogged_) {
                world_.log().Write("Autoplay: no fire button on screen");
                noFireButtonLogged_ = true;
            }
            hands_.LookToward(aim);
            return;
        }
        hands_.TapSelectable(*fire);
        ++shots_;
        // One timer serves all predators: a shot over 300 units at speed 600 holds the next back
        // for 0.5 + 0.3 = 0.8 s of game time.
        nextShotAt_ = now + distance / bulletSpeed_ + kSettle;
        return;
    }
    hands_.LookToward(aim);
}

} // namespace hg::app
