#include "content/outpost/OutpostSoldiers.h"

#include "content/assets/Meshes.h"
#include "content/assets/Sounds.h"
#include "content/outpost/SoldierClips.h"
#include "content/outpost/SoldierModel.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/shooting/DamageManager.h"
#include "game/shooting/Enemy.h"
#include "game/shooting/EnemyAdvanced.h"
#include "game/shooting/EnemyAlert.h"
#include "game/shooting/HitZone.h"
#include "kit/EnemyBullet.h"

#include <string>
#include <string_view>

namespace hg::content {

using engine::GameObject;
using engine::World;

namespace {

// The character's own capsule sits on the layer queries skip, so that the player's bullets and the soldiers'
// sight lines meet the body parts inside it.
constexpr int kCapsuleLayer = engine::Physics::kIgnoreRaycastLayer;
constexpr float kHeight = 1.9f;
constexpr float kRadius = 0.4f;
// A bullet of this mass leaves at ShootForce / mass: 150 m/s.
constexpr float kBulletMass = 20.0f;
constexpr float kRagdollLifeTime = 30.0f;
// The fallen body slows as a limp one does, and comes to rest.
constexpr float kRagdollDrag = 0.2f;
constexpr float kRagdollAngularDrag = 0.8f;
constexpr float kDrop = 0.3f;

GameObject& part(World& w, const std::string& name, GameObject& parent, const glm::vec3& at) {
    GameObject& g = w.CreateGameObject(name, &parent.transform());
    g.transform().localPosition = at;
    return g;
}

constexpr float kFootY = -kHeight * 0.5f;

constexpr SoldierLook kArmed{"Soldier", {0.33f, 0.38f, 0.24f, 1}, {0.2f, 0.23f, 0.15f, 1}, true};
constexpr SoldierLook kPatrol{"Patrol", {0.45f, 0.4f, 0.3f, 1}, {0.22f, 0.18f, 0.13f, 1}, false};

// The jointed body, its torso, head and legs shootable: each a trigger (bullets and sight lines meet it, but
// it never shoves its own controller) with a hit zone that hands its share of the bullet's damage on.
void body(World& w, GameObject& root, const SoldierLook& look) {
    const SoldierParts parts = makeSoldierModel(w, root, kFootY, look);
    for (const SoldierZone& z : soldierZones()) {
        const std::string_view name = z.part;
        GameObject* g = name == "Head"   ? parts.head
                        : name == "LegL" ? parts.legL
                        : name == "LegR" ? parts.legR
                                         : parts.body;
        auto& shape = g->AddComponent<engine::BoxCollider>();
        shape.center = z.centre;
        shape.size = z.size;
        shape.isTrigger = true;
        game::HitZone& zone = z.head ? static_cast<game::HitZone&>(g->AddComponent<game::HitHead>())
                                     : static_cast<game::HitZone&>(g->AddComponent<game::HitBox>());
        zone.DamageMult = z.damageMult;
        zone.hitSounds = {makeBulletImpact()};
    }
}

// The ragdoll's parts: the same jointed parts as the live body, each a solid box with its own body, hung
// from the part above it by a hinge that swings forward and back within a limb's reach. The hips carry the
// rest. Masses in kilograms, boxes in the part's own space.
struct RagdollPart {
    const char* name;
    const char* parent; // none for the hips
    float mass;
    glm::vec3 centre;
    glm::vec3 size;
    float minAngle, maxAngle; // degrees about the part's x axis
};

constexpr RagdollPart kRagdoll[] = {
    {"Hips", nullptr, 12.0f, {0, 0, 0}, {0.38f, 0.18f, 0.23f}, 0, 0},
    {"Body", "Hips", 20.0f, {0, 0.3f, 0}, {0.44f, 0.56f, 0.24f}, -70.0f, 40.0f},
    {"Head", "Body", 5.0f, {0, 0.13f, 0.01f}, {0.22f, 0.26f, 0.24f}, -45.0f, 45.0f},
    {"ArmL", "Body", 4.0f, {0, -0.28f, 0}, {0.1f, 0.56f, 0.12f}, -150.0f, 60.0f},
    {"ArmR", "Body", 4.0f, {0, -0.28f, 0}, {0.1f, 0.56f, 0.12f}, -150.0f, 60.0f},
    {"LegL", "Hips", 8.0f, {0, -0.43f, 0}, {0.15f, 0.86f, 0.18f}, -100.0f, 20.0f},
    {"LegR", "Hips", 8.0f, {0, -0.43f, 0}, {0.15f, 0.86f, 0.18f}, -100.0f, 20.0f},
};

// The part of that name anywhere below `t`, depth first.
GameObject* findPart(engine::Transform& t, std::string_view name) {
    for (engine::Transform* c : t.Children()) {
        if (c->gameObject().name == name) {
            return &c->gameObject();
        }
        if (GameObject* below = findPart(*c, name)) {
            return below;
        }
    }
    return nullptr;
}

// The dead soldier: a copy of the live body's parts that takes the body's pose part by part (the damage
// path copies it by the parts' names) and then falls under the physics, pushed where the shot struck, until
// it lies on the ground.
engine::Prefab fallenSoldier(const SoldierLook& look) {
    return {std::string(look.name) + "Down", [look](World& w) -> GameObject& {
                GameObject& root = w.CreateGameObject(std::string(look.name) + "Down");
                makeSoldierModel(w, root, kFootY, look);
                for (const RagdollPart& p : kRagdoll) {
                    GameObject* part = findPart(root.transform(), p.name);
                    if (!part) {
                        continue;
                    }
                    auto& shape = part->AddComponent<engine::BoxCollider>();
                    shape.center = p.centre;
                    shape.size = p.size;
                    auto& body = part->AddComponent<engine::Rigidbody>();
                    body.mass = p.mass;
                    body.drag = kRagdollDrag;
                    body.angularDrag = kRagdollAngularDrag;
                    if (!p.parent) {
                        continue;
                    }
                    GameObject* above = findPart(root.transform(), p.parent);
                    auto& joint = part->AddComponent<engine::HingeJoint>();
                    joint.connectedBody = above ? above->GetComponent<engine::Rigidbody>() : nullptr;
                    joint.axis = {1, 0, 0};
                    joint.useLimits = true;
                    joint.minAngle = p.minAngle;
                    joint.maxAngle = p.maxAngle;
                }
                return root;
            }};
}

engine::Prefab enemyBullet() {
    return {"EnemyBullet", [](World& w) -> GameObject& {
                GameObject& g = w.CreateGameObject("EnemyBullet");
                auto& body = g.AddComponent<engine::Rigidbody>();
                body.mass = kBulletMass;
                body.useGravity = false;
                g.AddComponent<kit::EnemyBullet>();
                addMesh(g, makeBoxMesh("EnemyTracer", {0.03f, 0.03f, 0.4f}),
                        makeColorMaterial("EnemyTracer", {1.0f, 0.5f, 0.2f, 1}));
                return g;
            }};
}

engine::Prefab muzzleFlash() {
    return {"MuzzleFlash", [](World& w) -> GameObject& {
                GameObject& g = w.CreateGameObject("MuzzleFlash");
                addMesh(g, makeBoxMesh("MuzzleFlash", {0.12f, 0.12f, 0.25f}),
                        makeColorMaterial("MuzzleFlash", {1.0f, 0.85f, 0.3f, 1}));
                return g;
            }};
}

} // namespace

std::shared_ptr<engine::AnimatorController> soldierController() {
    static const auto c = [] {
        auto made = std::make_shared<engine::AnimatorController>();
        made->AddInt("State").AddFloat("MoveVelocity").AddTrigger("Shoot").AddTrigger("Hit");
        using Mode = engine::AnimatorController::Condition::Mode;
        auto& base = made->AddLayer("Base");
        base.AddState("Patrol", soldierIdleClip());
        base.AddState("Walk", soldierWalkClip());
        base.AddState("Combat", soldierCombatClip());
        // Alerted soldiers roam the mesh with the rifle up.
        base.AddState("CombatWalk", soldierCombatWalkClip());
        base.AddState("Hit", soldierHitClip());
        base.AddTransition("", "Hit").When("Hit").fade(0.05f);
        base.AddTransition("Hit", "Combat").AtExitTime(1.0f);
        base.AddTransition("Patrol", "Walk").When("MoveVelocity", Mode::Greater, 0.2f);
        base.AddTransition("Walk", "Patrol").When("MoveVelocity", Mode::Less, 0.2f);
        base.AddTransition("Patrol", "Combat").When("State", Mode::Equals, 1.0f);
        base.AddTransition("Walk", "Combat").When("State", Mode::Equals, 1.0f);
        base.AddTransition("Combat", "Patrol").When("State", Mode::Equals, 0.0f);
        base.AddTransition("Combat", "CombatWalk").When("MoveVelocity", Mode::Greater, 0.2f);
        base.AddTransition("CombatWalk", "Combat").When("MoveVelocity", Mode::Less, 0.2f);
        base.AddTransition("CombatWalk", "Patrol").When("State", Mode::Equals, 0.0f);
        auto& aim = made->AddLayer("Aim", 1.0f);
        aim.AddState("Hold", soldierHoldClip());
        aim.AddState("Fire", soldierFireClip());
        aim.AddTransition("Hold", "Fire").When("Shoot").fade(0.05f);
        aim.AddTransition("Fire", "Hold").AtExitTime(1.0f);
        return made;
    }();
    return c;
}

namespace {

GameObject& soldierRoot(World& w, const std::string& name, const glm::vec3& foot, float facing) {
    GameObject& root = w.CreateGameObject(name);
    root.tag = "Enemy";
    root.layer = kCapsuleLayer;
    // A little above the ground: the ground's triangles stand a few centimetres off the height function, and
    // a controller that starts inside them falls through. It drops onto them in its first frames.
    root.transform().SetPosition(foot + glm::vec3(0, kHeight * 0.5f + kDrop, 0));
    root.transform().SetEulerAngles({0, facing, 0});
    auto& cc = root.AddComponent<engine::CharacterController>();
    cc.height = kHeight;
    cc.radius = kRadius;
    return root;
}

game::DamageManager& hitPoints(GameObject& root, const SoldierLook& look) {
    auto& d = root.AddComponent<game::DamageManager>();
    d.hp = 100;
    d.deadbody.push_back(fallenSoldier(look));
    d.DeadBodyLifeTime = kRagdollLifeTime;
    return d;
}

} // namespace

Soldier makeArmedSoldier(World& w, const glm::vec3& foot, const SoldierRow& row, int index) {
    Soldier s;
    GameObject& root = soldierRoot(w, "Soldier" + std::to_string(index), foot, row.facingDegrees);
    body(w, root, kArmed);
    // Where the shouldered rifle's muzzle is; it stays put while the rifle is carried low, so that every shot
    // leaves clear of the soldier's own body.
    GameObject& muzzle = part(w, "Muzzle", root, rifleMuzzle(kFootY));
    auto& animator = root.AddComponent<engine::Animator>();
    animator.controller = soldierController();
    auto& voice = root.AddComponent<engine::AudioSource>();
    if (row.agent) {
        auto& agent = root.AddComponent<engine::NavMeshAgent>();
        agent.radius = kRadius;
        agent.height = kHeight;
        agent.baseOffset = kHeight * 0.5f + 0.02f;
        agent.speed = 2.5f;
    }
    s.damage = &hitPoints(root, kArmed);
    auto& e = root.AddComponent<game::EnemyAdvanced>();
    e.DetectDistance = 80.0f;
    e.MoveToDistance = 75.0f;
    e.AttackDistance = 45.0f;
    e.listenRange = 50.0f;
    e.Speed = 2.0f;
    e.PatolDistance = 30.0f;
    e.DistanceToGround = 1.0f;
    e.isMoveAfterAlert = row.agent;
    e.alertChance = row.alertChance;
    e.Rush = row.rush;
    e.MuzzlePoint = muzzle;
    e.Projectile = enemyBullet();
    e.ShootFX = muzzleFlash();
    e.SoundShoot = makeSoldierShot();
    e.Audio = voice;
    e.ShootDelay = 2.0f;
    e.ShootRate = 0.5f;
    e.ShootSpread = 80.0f;
    e.animator = animator;
    root.AddComponent<game::EnemyAlert>();
    s.root = &root;
    s.armed = &e;
    return s;
}

Soldier makePatrol(World& w, const glm::vec3& foot, int index) {
    Soldier s;
    GameObject& root =
        soldierRoot(w, "Patrol" + std::to_string(index), foot, 90.0f * static_cast<float>(index));
    body(w, root, kPatrol);
    auto& clips = root.AddComponent<engine::Animation>();
    clips.playAutomatically = false;
    clips.AddClip(soldierPatrolWalkClip(), "Run");
    clips.AddClip(soldierPatrolIdleClip(), "Idle");
    s.damage = &hitPoints(root, kPatrol);
    auto& e = root.AddComponent<game::Enemy>();
    e.Speed = 1.5f;
    e.PatolDistance = 35.0f;
    e.AiDelayMin = 3.0f;
    e.AiDelayMax = 8.0f;
    e.DistanceToGround = 1.0f;
    s.root = &root;
    s.plain = &e;
    return s;
}

} // namespace hg::content
