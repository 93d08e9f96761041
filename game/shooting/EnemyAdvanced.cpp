/*
 * Drives a hostile that wanders until a tagged target comes near, then shoots, listens for gunfire
 * or approaches, depending on the distance. Update makes that choice each frame and leaves the
 * movement to Move, where an active navigation agent takes precedence over the character
 * controller. isAlert enables turning, roaming by agent and longer-range fire, while startShooting
 * holds the agent still from a shot until EnableMoving or DropTarget clears it. Shots pass through
 * TryShoot's checks, then SpawnBullet's wind-up, then Fire.
 */
#include "game/shooting/EnemyAdvanced.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameController.h"
#include "game/level/LevelManager2.h"
#include "kit/AnimatedGun.h"
#include "kit/GunHandler.h"
#include "kit/TargetRegistry.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace hg::game {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kAimRayLength = 10000.0f;

kit::AnimatedGun* animatedGunOf(kit::GunHandler* handler) {
    if (!handler) {
        return nullptr;
    }
    kit::Gun* gun = handler->currentGun.get();
    return gun ? gun->gameObject().GetComponent<kit::AnimatedGun>() : nullptr;
}

} // namespace

const engine::MethodTable& EnemyAdvanced::methods() {
    // The strings are the keys callers use: Start invokes "SetAttribute" by name and DamageManager
    // sends "OnHit", so a renamed entry must be changed at both ends.
    static const engine::MethodTable t = engine::MethodTable::of<EnemyAdvanced>()
                                             .Add("OnHit", &EnemyAdvanced::OnHit)
                                             .Add("StartShooting", &EnemyAdvanced::StartShooting)
                                             .Add("EnableMoving", &EnemyAdvanced::EnableMoving)
                                             .Add("SetAttribute", &EnemyAdvanced::SetAttribute);
    return t;
}

void EnemyAdvanced::Start() {
    NavAgent = gameObject().GetComponent<engine::NavMeshAgent>();
    if (!Audio) {
        Audio = gameObject().GetComponent<engine::AudioSource>();
    }
    characterController = gameObject().GetComponent<engine::CharacterController>();
    if (!animator) {
        animator = gameObject().GetComponentInChildren<engine::Animator>();
    }
    Invoke("SetAttribute", 1.0f);
}

void EnemyAdvanced::SetAttribute() {
    alertChance = glm::clamp(alertChance, 0.0f, 1.0f);
    // The level's manager knows the rifle in hand; a scene without one (another director's) may still hold a
    // gun handler of its own.
    if (LevelManager2* level = hub().ref_LevelManager2.get()) {
        gun_ = animatedGunOf(level->gunHanddle.get());
        return;
    }
    engine::Debug::Logf("EnemyAdvanced on \"{}\": no LevelManager2, listening to the scene's gun handler",
                        gameObject().name);
    gun_ = animatedGunOf(world().FindObjectOfType<kit::GunHandler>());
}

kit::AnimatedGun* EnemyAdvanced::ListenedGun() const {
    return gun_.get();
}

void EnemyAdvanced::OnHit() {
    if (auto* a = animator.get()) {
        a->SetTrigger("Hit");
    }
}

void EnemyAdvanced::StartShooting() {
    // DropTarget doesn't restore the old distance, so the enemy keeps this reach for later
    // targets.
    AttackDistance = 200.0f;
    isAlert = true;
}

void EnemyAdvanced::EnableMoving() {
    startShooting = false;
}

// Tells a target that was never set (false) from one that was set and has since been destroyed or
// deactivated (true); a plain null test couldn't.
bool EnemyAdvanced::TargetGone() const {
    if (!Target.WasSet()) {
        return false;
    }
    engine::GameObject* t = Target.get();
    return !t || !t->activeInHierarchy();
}

void EnemyAdvanced::DropTarget() {
    Target.Reset();
    isAlert = false;
    startShooting = false;
    timer = 0.0f;
}

void EnemyAdvanced::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Animator* anim = animator.get();
    isGrounded = GroundChecking();
    targetPosition.y = transform().position().y;
    // A target that died (the player's body is deactivated, then destroyed) is no target to read.
    if (TargetGone()) {
        DropTarget();
    }
    if (isAlert) {
        TurnTowardGoal(dt);
    }
    if (!Target) {
        Decide(dt);
        if (state == 1) {
            moveDirection = glm::vec3(0.0f);
        } else {
            SteerToward(targetPosition, dt);
        }
        if (anim) {
            anim->SetInteger("State", 0);
        }
        LookForTarget();
    } else {
        const glm::vec3 targetAt = Target->transform().position();
        const float d = glm::distance(transform().position(), targetAt);
        if (isAlert && anim) {
            anim->SetInteger("State", 1);
        }
        const glm::vec3 origin =
            MuzzlePoint ? MuzzlePoint->transform().position() : transform().position() + kUp;
        // The bands are tried from the inside out, so listenRange matters only beyond
        // AttackDistance. After StartShooting has set that to 200, a target 150 away is shot at
        // and Listen isn't reached.
        if (d <= AttackDistance) {
            TryShoot(origin);
        } else if (d <= listenRange) {
            Listen(dt);
        } else if (d <= MoveToDistance || Rush) {
            targetPosition = targetAt;
            SteerToward(targetAt, dt);
        }
        // A target out of range is forgotten, but isAlert stays, unlike in DropTarget. An alerted
        // enemy also fires from beyond AttackDistance; within it, this is a second try in the same
        // frame, with its own roll.
        if (d > DetectDistance && !Rush) {
            Target.Reset();
        } else if (isAlert) {
            TryShoot(origin);
        }
    }
    Fall(dt);
    moveDirection.y = fallvelocity;
    Move(dt);
}

// The search doesn't stop at a match: each one replaces the last, so Target ends as the final
// match in registry order, not the nearest. Rush accepts any distance.
void EnemyAdvanced::LookForTarget() {
    kit::TargetRegistry* registry = kit::TargetRegistry::instance();
    if (!registry) {
        return;
    }
    for (const auto& tag : TargetTag) {
        const kit::TargetRegistry::Targets* found = registry->targets(tag);
        if (!found) {
            return;
        }
        for (const auto& ref : *found) {
            engine::GameObject* g = ref.get();
            if (!g || !g->activeInHierarchy()) {
                continue;
            }
            if (glm::distance(g->transform().position(), transform().position()) < DetectDistance || Rush) {
                Target = *g;
            }
        }
    }
}

// Counts only time spent within fireInterval of a shot, and keeps the sum between shots. With an
// interval of 0.5 seconds and timeSinceLastAlert at 2, about four shots bring one roll; an
// alertChance of 0.25 then alerts the enemy about one time in four. A failed roll also clears an
// alert already held.
void EnemyAdvanced::Listen(float dt) {
    kit::AnimatedGun* gun = gun_.get();
    if (gun && !gun->gameObject().activeInHierarchy()) {
        // The player changed rifles: listen to the one in hand now.
        SetAttribute();
        gun = gun_.get();
    }
    // A gun that never fired has a last shot time of 0, which is no shot to hear.
    if (!gun || gun->lastShotTime <= 0.0f || engine::Time::time() >= gun->lastShotTime + gun->fireInterval) {
        return;
    }
    timer += dt;
    if (timer < timeSinceLastAlert) {
        return;
    }
    timer = 0.0f;
    const bool alerted = engine::Random::value() <= alertChance;
    isAlert = alerted;
    if (auto* a = animator.get()) {
        a->SetLayerWeight(1, alerted ? 0.0f : 1.0f);
    }
}

void EnemyAdvanced::TryShoot(const glm::vec3& origin) {
    const glm::vec3 targetAt = Target->transform().position();
    targetPosition = targetAt;
    // Without a MuzzlePoint the origin is one unit above the enemy, and this vector makes up for
    // it by ending one unit lower, so the ray runs to the target's position: with both at height 0
    // and 10 units apart, from height 1 down to 0.
    const glm::vec3 aim = targetAt - kUp - transform().position();
    if (glm::length(aim) < 1e-6f) {
        return;
    }
    engine::RaycastHit hit;
    // The ray must meet something tagged Player, so a wall in between blocks the shot.
    if (!engine::Physics::Raycast(origin, glm::normalize(aim), hit, kAimRayLength) || !hit.collider ||
        !hit.collider->gameObject().CompareTag("Player")) {
        return;
    }
    // ShootRate 0.3 becomes 30, so draws from 0 to 29 pass. The draw is made anew on each call
    // that gets here, which makes the odds per try, not per second.
    const int r = engine::Random::Range(0, 99);
    if (!(ShootRate * 100.0f > static_cast<float>(r))) {
        return;
    }
    if (!(engine::Time::time() > shoottemp + ShootDelay)) {
        return;
    }
    startShooting = true;
    if (auto* a = animator.get()) {
        a->SetTrigger("Shoot");
    }
    StartRoutine(SpawnBullet(origin), "SpawnBullet");
    shoottemp = engine::Time::time();
}

// Takes origin by value because the caller's variable is gone by the time the wait ends. The aim
// is worked out again afterwards from current positions, so the shot follows a target that moved,
// yet it leaves from where the muzzle was at the trigger.
engine::Routine EnemyAdvanced::SpawnBullet(glm::vec3 origin) {
    co_await engine::WaitForSeconds{kWindUp};
    // The target may be gone (dead, out of range) by the end of the wind-up: then the shot is not fired.
    if (Target && !TargetGone()) {
        // A ShootSpread of 50 shifts the aimed-at point by up to 0.5 units per axis, at any range.
        const glm::vec3 spread(engine::Random::Range(-ShootSpread, ShootSpread),
                               engine::Random::Range(-ShootSpread, ShootSpread),
                               engine::Random::Range(-ShootSpread, ShootSpread));
        const glm::vec3 aim = Target->transform().position() + spread / 100.0f - kUp - transform().position();
        if (glm::length(aim) > 1e-6f) {
            Fire(origin, glm::normalize(aim));
        }
    }
    moveDirection = glm::vec3(0.0f);
}

void EnemyAdvanced::Fire(const glm::vec3& position, const glm::vec3& direction) {
    if (Projectile) {
        engine::GameObject& shot = world().Instantiate(Projectile, position, transform().rotation());
        shot.transform().LookAt(position + direction);
        if (auto* body = shot.GetComponent<engine::Rigidbody>()) {
            body->AddForce(direction * ShootForce, engine::ForceMode::Impulse);
        }
        world().Destroy(shot, 3.0f);
        if (Audio && SoundShoot) {
            Audio->PlayOneShot(SoundShoot);
        }
    }
    if (ShootFX) {
        engine::GameObject& fx = world().Instantiate(ShootFX, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        fx.transform().LookAt(position + direction);
        world().Destroy(fx, 2.0f);
    }
}

void EnemyAdvanced::Move(float dt) {
    engine::NavMeshAgent* agent = NavAgent.get();
    // An active agent ends the method on every path, so moveDirection, fall included, is applied
    // only by the controller below.
    if (agent && agent->IsActiveAndEnabled()) {
        if (!isMoveAfterAlert) {
            return;
        }
        if (startShooting || !isAlert) {
            agent->Stop();
            return;
        }
        agent->Resume();
        Roam();
        return;
    }
    // Without an agent, alerted or not, it walks by its controller.
    if (auto* cc = characterController.get()) {
        cc->Move(moveDirection * Speed * dt);
    }
    if (auto* a = animator.get()) {
        a->SetFloat("MoveVelocity", glm::length(moveDirection));
    }
}

void EnemyAdvanced::Roam() {
    engine::NavMeshAgent& agent = *NavAgent;
    // A new point once it has arrived at the last (or never had one); a path that is still being walked is
    // kept, so that it gets somewhere.
    if (!agent.HasPath()) {
        randomPos = RandomNavmeshLocation(kRoamRadius);
        if (!roamFound_) {
            return;
        }
        agent.SetDestination(randomPos);
        // With no route to the point, the animator is left as it is and the next call draws
        // another point.
        if (!agent.HasPath()) {
            return;
        }
    }
    if (auto* a = animator.get()) {
        a->SetFloat("MoveVelocity", agent.speed);
    }
}

// The probe lies up to `radius` away and may snap up to `radius` further, so 10 can give a point
// nearly 20 away. roamFound_ carries the outcome, because the zero vector returned on a miss could
// also be a real place.
glm::vec3 EnemyAdvanced::RandomNavmeshLocation(float radius) {
    const glm::vec3 probe = transform().position() + engine::Random::InsideUnitSphere() * radius;
    engine::NavMeshHit hit;
    roamFound_ = engine::NavMesh::SamplePosition(probe, hit, radius);
    if (!roamFound_) {
        return glm::vec3(0.0f);
    }
    engine::Debug::Log("Hit");
    return hit.position;
}

} // namespace hg::game
