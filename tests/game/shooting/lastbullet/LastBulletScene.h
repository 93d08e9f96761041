#pragma once

#include "game/level/LevelFixture.h"
#include "kit/HitReceiver.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace hg::engine {
class GameObject;
class TimelinePlayer;
} // namespace hg::engine

namespace hg::kit {
class ActionCameraController;
}

namespace hg::game {
class AR_BulletController;
}

namespace hg::test {

// The failure text of a tame animal shot by the player.
inline constexpr const char* kWrongTarget = "You killed the wrong target";

// A hit receiver that remembers every hit delivered without a flying bullet.
class RecordingReceiver final : public kit::HitReceiver {
public:
    struct Delivery {
        glm::vec3 point;
        glm::vec3 direction;
    };
    std::vector<Delivery> deliveries;

    void CustomHit(const engine::RaycastHit& hit, const glm::vec3& direction) override {
        deliveries.push_back({hit.point, direction});
        HitReceiver::CustomHit(hit, direction);
    }
};

// The fixture level with the rifle in the player's hands on wave 1 and what the last bullet needs: two hunter
// figures (one per weapon of the test), two last-bullet templates (each with its audio, its timeline and the
// timeline's stop handler), a regular bullet that carries an action preset with the game's kill dispatch,
// and, unless a test leaves it out, the kit's action camera controller. The view camera stands still at kEye
// looking along +Z, so targets are placed by their distance ahead.
class LastBulletScene : public LevelFixture {
public:
    static constexpr glm::vec3 kEye{0.0f, 1.5f, 0.0f};
    static constexpr glm::vec3 kSpawnPoint{0.3f, 1.3f, 0.5f};
    // Game seconds the last bullet's timeline runs.
    static constexpr float kTimelineSeconds = 1.0f;
    static constexpr const char* kBulletA = "LastBulletA";
    static constexpr const char* kBulletB = "LastBulletB";

    // Starts stage 1, waits until the rifle is in hand and the flow has switched detection on for the
    // one-kill wave, and adds the last-bullet parts.
    void StartInHands(bool withActionCamera = true);

    glm::vec3 Ahead(float distance) const { return kEye + glm::vec3(0.0f, 0.0f, distance); }
    // A 2 m box `distance` ahead with a recording hit receiver; its near face is at distance - 1.
    engine::GameObject& AddTarget(const std::string& name, const std::string& tag, float distance,
                                  bool hasAction = true, engine::GameObject* parent = nullptr);
    // A goat as the level scenes have it, shootable, `distance` ahead.
    engine::GameObject& AddGoat(float distance);
    // A collider `distance` ahead with no hit receiver.
    engine::GameObject& AddGround(float distance);

    // One detection step with the switch on, then the trigger; the last bullet, or null when none left.
    engine::GameObject* AimAndFire();
    game::AR_BulletController* LastBullet() const;
    engine::TimelinePlayer* LastBulletTimeline() const;
    // Frames of real time, for the slow-motion window.
    void RunReal(double seconds);
    engine::GameObject& rifle() const;
    RecordingReceiver& ReceiverOf(engine::GameObject& target) const;

    kit::ActionCameraController* actionCam = nullptr;
    std::vector<engine::GameObject*> figures;
    engine::GameObject* spawnPoint = nullptr;
    int bulletsBuilt = 0;
};

} // namespace hg::test
