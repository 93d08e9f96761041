#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "game/shooting/EnemyWander.h"

#include <string>
#include <vector>

namespace hg::engine {
class Animator;
class AudioSource;
class GameObject;
class NavMeshAgent;
} // namespace hg::engine

namespace hg::kit {
class AnimatedGun;
}

namespace hg::game {

// An armed soldier. It wanders like Enemy until something tagged as a target comes within DetectDistance,
// then walks at it within MoveToDistance, listens for the player's rifle within listenRange (a shot heard
// may alert it), and shoots within AttackDistance or whenever alerted: after a 0.4 s wind-up, with a spread,
// a rate and a least delay between shots. Alerted and with a navigation agent (and isMoveAfterAlert), it
// roams to random points of the mesh nearby; without an agent it keeps walking by its character controller.
// A target that is gone (destroyed or deactivated, as the player is on dying) is dropped and it wanders
// again.
class EnemyAdvanced final : public EnemyWander {
public:
    // Asked for in order; the last of a tag's objects within reach is taken.
    std::vector<std::string> TargetTag{"Player"};
    engine::Ref<engine::GameObject> Target;
    // Ignores the detection and approach distances.
    bool Rush = false;
    float DetectDistance = 30.0f;
    float MoveToDistance = 20.0f;
    float AttackDistance = 10.0f;
    float listenRange = 20.0f;
    bool isAlert = false;
    // With a navigation agent it roams only when this is set.
    bool isMoveAfterAlert = false;
    // Chance (0..1) that a listening check alerts it.
    float alertChance = 0.0f;
    // Seconds between listening checks.
    float timeSinceLastAlert = 0.1f;
    float timer = 0.0f;
    // Shots start here; without it, 1 unit above the soldier.
    engine::Ref<engine::GameObject> MuzzlePoint;
    engine::Prefab Projectile;
    engine::Prefab ShootFX;
    engine::ClipRef SoundShoot;
    engine::Ref<engine::AudioSource> Audio;
    // Least seconds between shots.
    float ShootDelay = 0.5f;
    // Chance of shooting per attempt.
    float ShootRate = 1.0f;
    // Impulse given to the projectile.
    float ShootForce = 3000.0f;
    // Aim spread, in hundredths of a world unit.
    float ShootSpread = 10.0f;
    // Game time of the last shot.
    float shoottemp = 0.0f;
    // A shot is under way: the navigation agent stands still until EnableMoving.
    bool startShooting = false;
    glm::vec3 randomPos{0.0f};
    engine::Ref<engine::NavMeshAgent> NavAgent;
    engine::Ref<engine::Animator> animator;

    static constexpr float kWindUp = 0.4f;
    static constexpr float kRoamRadius = 10.0f;

    void Start() override;
    void Update() override;

    void OnHit();
    void StartShooting();
    void EnableMoving();
    void SetAttribute();
    // Its position plus a random point within `radius`, moved onto the nearest walkable point within the
    // radius ("Hit" in the log); the zero vector when there is none.
    glm::vec3 RandomNavmeshLocation(float radius);
    // The gun whose shots it listens for; null until SetAttribute found one.
    kit::AnimatedGun* ListenedGun() const;

    HG_METHODS()

private:
    void LookForTarget();
    void Listen(float dt);
    void TryShoot(const glm::vec3& origin);
    engine::Routine SpawnBullet(glm::vec3 origin);
    void Fire(const glm::vec3& position, const glm::vec3& direction);
    void Move(float dt);
    void Roam();
    bool TargetGone() const;
    void DropTarget();

    engine::Ref<kit::AnimatedGun> gun_;
    bool roamFound_ = false;
};

} // namespace hg::game
