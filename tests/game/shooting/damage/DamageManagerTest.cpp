/*
 * Drives DamageManager through both overloads of ApplyDamage and through the death that follows,
 * inside small worlds stepped 0.01 s at a time. A shot changes the hit points and the stored shot
 * at once, while the ragdoll, the score and the removal of the body come from later steps, so the
 * tests check state both before and after stepping. makeCharacter and ragdollTemplate build a body
 * and a ragdoll with partly matching part names, and expectSamePose compares the two part by part.
 * Tests on the Damage fixture share its world and its run helper; the table-driven ones build a
 * fresh world for each row so that no row sees another's objects.
 */
#include "game/shooting/damage/ShotFixture.h"
#include "support/TestWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "game/shooting/DamageManager.h"
#include "kit/ActionCameraController.h"
#include "kit/ScoreKeeper.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace hg::test {
namespace {

using engine::GameObject;
using engine::Transform;
using game::DamageManager;

// Serves both as a distance and as the allowed gap of a quaternion dot product from 1. For the
// latter it lets through a turn of about 0.028 radians, since 1 - cos(0.014) is roughly 1e-4.
constexpr float kNear = 1e-4f;

glm::quat euler(float x, float y, float z) {
    return Transform::FromEuler({x, y, z});
}

// The offset is added to a, so b is expected at a's world position plus offset. The dot product is
// taken without its sign because q and -q describe the same rotation.
void expectSamePose(const Transform& a, const Transform& b, glm::vec3 offset = glm::vec3(0.0f)) {
    const glm::vec3 d = a.position() + offset - b.position();
    EXPECT_LT(glm::length(d), kNear) << a.gameObject().name;
    EXPECT_NEAR(std::abs(glm::dot(a.rotation(), b.rotation())), 1.0f, kNear) << a.gameObject().name;
}

// A character of three nested parts and a particle point, turned and placed off the origin, and a ragdoll
// template whose parts stand elsewhere and which has one part more. The parts sit apart so that the ragdoll's
// bodies do not push each other.
struct Character {
    // The world owns these objects and the struct only points at them. The root is destroyed a
    // second after its death, so a test that runs past that point must hold an engine::Ref instead
    // of reading these pointers.
    GameObject* root = nullptr;
    GameObject* hips = nullptr;
    GameObject* spine = nullptr;
    GameObject* head = nullptr;
    GameObject* fx = nullptr;
    GameObject* deathCam = nullptr;
    DamageManager* health = nullptr;
};

constexpr float kPartMass = 2.0f;
// Local to the ragdoll's hips. The body has no part of this name, so the value must survive the
// posing unchanged.
const glm::vec3 kTailPose{0.0f, 0.2f, -0.8f};

// The name passed here is what tests search for, with "(Clone)" appended; the "root" given inside
// the builder does not show in the copy. Gravity and angular drag are off so that a part moves
// only when something pushes it.
engine::Prefab ragdollTemplate(const std::string& name = "HunterRagdoll") {
    return {name, [](engine::World& w) -> GameObject& {
                auto part = [&w](const std::string& n, GameObject* parent, glm::vec3 local) -> GameObject& {
                    GameObject& g = w.CreateGameObject(n, parent ? &parent->transform() : nullptr);
                    g.transform().localPosition = local;
                    auto& body = g.AddComponent<engine::Rigidbody>();
                    body.mass = kPartMass;
                    body.useGravity = false;
                    body.angularDrag = 0.0f;
                    g.AddComponent<engine::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
                    return g;
                };
                GameObject& root = w.CreateGameObject("root");
                // These local positions differ from the ones in makeCharacter on purpose: a
                // ragdoll part found at the body's pose can only have got there by being moved.
                GameObject& hips = part("Hips", &root, {5.0f, 0.0f, 0.0f});
                GameObject& spine = part("Spine", &hips, {0.0f, 0.0f, 3.0f});
                part("Head", &spine, {1.0f, 1.0f, 1.0f});
                part("Tail", &hips, kTailPose);
                return root;
            }};
}

Character makeCharacter(engine::World& w, bool player = false) {
    engine::World::BuildScope scope(w);
    Character c;
    c.root = &w.CreateGameObject("Hunter");
    // With the root off the origin and turned, local and world poses differ, so a death that mixed
    // them up would fail the pose checks.
    c.root->transform().SetPosition({3.0f, 0.0f, 10.0f});
    c.root->transform().SetRotation(euler(0.0f, 30.0f, 0.0f));
    auto child = [&w](const std::string& n, GameObject& parent, glm::vec3 local,
                      glm::quat rot) -> GameObject& {
        GameObject& g = w.CreateGameObject(n, &parent.transform());
        g.transform().localPosition = local;
        g.transform().localRotation = rot;
        return g;
    };
    c.hips = &child("Hips", *c.root, {0.0f, 1.0f, 0.0f}, euler(10.0f, 0.0f, 0.0f));
    c.spine = &child("Spine", *c.hips, {0.0f, 0.6f, 0.0f}, euler(0.0f, 20.0f, 5.0f));
    c.head = &child("Head", *c.spine, {0.0f, 0.6f, 0.1f}, euler(-15.0f, 0.0f, 0.0f));
    c.fx = &child("FX", *c.hips, {0.0f, 0.0f, 0.3f}, euler(0.0f, 0.0f, 0.0f));
    c.deathCam = &child("DeathCam", *c.root, {0.0f, 3.0f, -4.0f}, euler(20.0f, 0.0f, 0.0f));
    // Starts hidden, so a test that finds it active knows the death switched it on.
    c.deathCam->SetActive(false);
    c.health = &c.root->AddComponent<DamageManager>();
    c.health->IsPlayer = player;
    c.health->deathCam = *c.deathCam;
    c.health->deadbody = {ragdollTemplate()};
    // Counted from the ragdoll's appearance. It is longer than the one second the dead body stays,
    // which lets a test tell the two removals apart.
    c.health->DeadBodyLifeTime = 5.0f;
    return c;
}

class Damage : public ::testing::Test {
protected:
    Damage() { world.service<engine::PhysicsWorld>(); }
    // The small amount taken off the end time absorbs rounding in the summed clock. Without it,
    // run(0.03) could take a fourth 0.01 s step when three steps add up to slightly less than
    // 0.03.
    void run(double seconds) {
        const double until = world.time().time + seconds - 1e-5;
        while (world.time().time < until) {
            world.step(1);
        }
    }
    // Null until a death has made a copy, which lets tests use it to check that no ragdoll exists
    // yet.
    GameObject* Ragdoll() const { return world.Find("HunterRagdoll(Clone)"); }

    TestWorld world{0.01};
};

// ---- the two forms of damage ----

struct DamageCase {
    // One row is one shot at a fresh character. The expected hit points are not listed because the
    // test derives them as hp - damage, with no floor: 5 hit by 10 leaves -5.
    const char* what;
    bool zoned; // the five-argument form
    int hp;
    int damage;
    bool dead;
    int onDead;
};

const DamageCase kDamageCases[] = {
    {"enemy bullet, survives", false, 100, 30, false, 0},
    {"enemy bullet, exactly to zero is death, no OnDead", false, 30, 30, true, 0},
    {"enemy bullet, below zero", false, 5, 10, true, 0},
    {"zone, survives", true, 100, 99, false, 0},
    {"zone, exactly to zero is death and fires OnDead", true, 30, 30, true, 1},
    {"zone, below zero fires OnDead once", true, 10, 500, true, 1},
};

// No step follows the shot, so the death itself never runs here and only the direct effects of
// ApplyDamage are seen.
TEST(DamageForms, StoreTheShotSendOnHitAndTouchOnlyTheirOwnOutputs) {
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.what);
        TestWorld w{0.01};
        GameObject* zone = nullptr;
        DamageManager* health = nullptr;
        HitListener* listener = nullptr;
        engine::Slider* bar = nullptr;
        {
            engine::World::BuildScope scope(w);
            GameObject& player = w.CreateGameObject("Player");
            health = &player.AddComponent<DamageManager>();
            listener = &player.AddComponent<HitListener>();
            bar = &w.CreateGameObject("HealthBar").AddComponent<engine::Slider>();
            zone = &w.CreateGameObject("Spine", &player.transform());
            // A player, so that the health bar shows which form touches it.
            health->IsPlayer = true;
            health->healthSlider = *bar;
            health->hp = c.hp;
            // A marker different from the 3 passed by the zone form, so that an untouched field
            // can be told from a written one.
            health->deadsuffix = 7;
        }
        int deaths = 0;
        health->OnDead.AddListener([&deaths] { ++deaths; });
        // The bar takes its maximum and value from hp during this step. It has to come after hp is
        // set and before the shot, or the bar's later value would have no known start.
        w.step(1);
        ASSERT_FLOAT_EQ(bar->MaxValue(), static_cast<float>(c.hp)) << "the bar starts full";
        ASSERT_FLOAT_EQ(bar->value(), static_cast<float>(c.hp));

        const glm::vec3 push{0.0f, 0.0f, 40.0f};
        const bool dead = c.zoned ? health->ApplyDamage(c.damage, push, zone, 123.0f, 3)
                                  : health->ApplyDamage(c.damage, push, zone, 123.0f);
        EXPECT_EQ(dead, c.dead);
        EXPECT_EQ(health->hp, c.hp - c.damage);
        EXPECT_EQ(listener->hits, 1);
        EXPECT_EQ(health->hitvelocity, push);
        EXPECT_EQ(health->hitobject.get(), zone);
        EXPECT_FLOAT_EQ(health->distancedamage, 123.0f);
        EXPECT_EQ(health->deadsuffix, c.zoned ? 3 : 7) << "only the zone form stores the zone number";
        // The bar stops at its minimum, 0.
        const float lowered = static_cast<float>(std::max(0, c.hp - c.damage));
        // In the surviving zone row hp falls from 100 to 1 while the bar still reads 100; in the
        // surviving bullet row both read 70.
        EXPECT_FLOAT_EQ(bar->value(), c.zoned ? static_cast<float>(c.hp) : lowered)
            << "only the enemy bullet's form moves the health bar";
        EXPECT_EQ(deaths, c.onDead);
    }
}

// Once dead, either form answers true and nothing moves: no OnHit, no stored shot, no second OnDead.
TEST(DamageForms, DeadCharacterRefusesDamageWithTrueAndChangesNothing) {
    TestWorld w{0.01};
    GameObject& g = w.CreateGameObject("Wolf");
    auto& health = g.AddComponent<DamageManager>();
    auto& listener = g.AddComponent<HitListener>();
    GameObject& head = w.CreateGameObject("Head", &g.transform());
    int deaths = 0;
    health.OnDead.AddListener([&deaths] { ++deaths; });
    // Exactly uses up the default 100 hit points. The zone form is chosen because it is the one
    // that fires OnDead, which gives the count of 1 checked at the end.
    ASSERT_TRUE(health.ApplyDamage(100, {1, 0, 0}, &head, 10.0f, 2));
    for (bool zoned : {false, true}) {
        // Every argument differs from the fatal shot's, so a single stored value that leaked
        // through would show in the checks below.
        const bool dead = zoned ? health.ApplyDamage(5, {0, 9, 0}, nullptr, 99.0f, 8)
                                : health.ApplyDamage(5, {0, 9, 0}, nullptr, 99.0f);
        EXPECT_TRUE(dead);
    }
    EXPECT_EQ(health.hp, 0);
    EXPECT_EQ(listener.hits, 1);
    EXPECT_EQ(health.hitvelocity, glm::vec3(1, 0, 0));
    EXPECT_EQ(health.hitobject.get(), &head);
    EXPECT_FLOAT_EQ(health.distancedamage, 10.0f);
    EXPECT_EQ(health.deadsuffix, 2);
    EXPECT_EQ(deaths, 1);
}

// ---- the death ----

const char* const kPartPaths[] = {"Hips", "Hips/Spine", "Hips/Spine/Head"};

// Follows one death along its whole timeline: the shot, the frame that swaps body for ragdoll, the
// body's removal after 1 s and the ragdoll's after 5 s.
TEST_F(Damage, EnemyDiesOnItsNextFrameIntoAPosedRagdollAndScores) {
    auto& keeper = world.CreateGameObject("Score").AddComponent<kit::ScoreKeeper>();
    Character c = makeCharacter(world);
    world.step(1);
    // Taken before the death, because afterwards the point hangs under another parent and only its
    // world position can be compared.
    const glm::vec3 fxAt = c.fx->transform().position();
    ASSERT_TRUE(c.health->ApplyDamage(150, {0, 0, 10}, c.head, 42.0f, 3));
    EXPECT_EQ(Ragdoll(), nullptr) << "the death waits for the character's own frame";

    world.step(1);
    GameObject* copy = Ragdoll();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(c.root->activeSelf());
    // The body is switched off but not yet destroyed, so its transforms can still be read as the
    // reference pose.
    expectSamePose(c.root->transform(), copy->transform());
    for (const char* path : kPartPaths) {
        SCOPED_TRACE(path);
        Transform* part = copy->transform().Find(path);
        ASSERT_NE(part, nullptr);
        expectSamePose(*c.root->transform().Find(path), *part);
    }
    Transform* tail = copy->transform().Find("Hips/Tail");
    ASSERT_NE(tail, nullptr);
    EXPECT_LT(glm::length(tail->localPosition - kTailPose), kNear)
        << "a part with no namesake keeps its pose";
    // The particle point goes with the ragdoll's hips, where it was in the world.
    EXPECT_EQ(c.fx->transform().Parent(), copy->transform().Find("Hips"));
    EXPECT_EQ(c.hips->transform().Find("FX"), nullptr);
    EXPECT_LT(glm::length(c.fx->transform().position() - fxAt), kNear);

    EXPECT_EQ(keeper.kills, 1);
    // The distance 42 and zone 3 must travel from the shot through the stored fields to the score
    // keeper; the expected points are computed from the same three inputs.
    EXPECT_EQ(keeper.lastPoints, keeper.PointsFor(c.health->GiveScore, 42.0f, 3));
    EXPECT_EQ(world.log().Count("Enemy Counter"), 1);
    EXPECT_EQ(world.log().Count("Game Over"), 0);
    EXPECT_FALSE(c.deathCam->activeSelf()) << "an enemy's death shows no camera";

    // Weak handles are needed from here on, since the raw pointers stop being usable once the
    // objects are destroyed.
    const engine::Ref<GameObject> body = *c.root;
    const engine::Ref<GameObject> dead = *copy;
    // Brackets the one-second removal: 98 steps after the death frame the body is still there, and
    // after 101 it is gone. The later pair does the same for the ragdoll at 4.98 s and 5.01 s.
    run(1.0 - 0.02);
    EXPECT_TRUE(body.Alive());
    run(0.03);
    EXPECT_FALSE(body.Alive()) << "the character is removed a second after its death";
    EXPECT_EQ(keeper.kills, 1) << "the death is reported once";
    run(4.0 - 0.03);
    EXPECT_TRUE(dead.Alive());
    run(0.03);
    EXPECT_FALSE(dead.Alive()) << "the ragdoll goes after DeadBodyLifeTime";
}

TEST_F(Damage, PlayerDiesIntoARagdollTwoUnitsLowerAtEveryPartAndShowsTheDeathCamera) {
    auto& keeper = world.CreateGameObject("Score").AddComponent<kit::ScoreKeeper>();
    Character c = makeCharacter(world, true);
    world.step(1);
    const glm::vec3 camAt = c.deathCam->transform().position();
    c.health->ApplyDamage(100, {0, 0, 10}, nullptr, 5.0f);
    world.step(1);
    GameObject* copy = Ragdoll();
    ASSERT_NE(copy, nullptr);
    // Applied in world space to every part. Lowering each local position instead would add up
    // along the chain, putting the hips 4 units down and the spine 6.
    const glm::vec3 drop{0.0f, -2.0f, 0.0f};
    expectSamePose(c.root->transform(), copy->transform(), drop);
    for (const char* path : kPartPaths) {
        SCOPED_TRACE(path);
        expectSamePose(*c.root->transform().Find(path), *copy->transform().Find(path), drop);
    }
    EXPECT_EQ(world.log().Count("Game Over"), 1);
    EXPECT_EQ(world.log().Count("Enemy Counter"), 0);
    EXPECT_EQ(keeper.kills, 0) << "the player's death scores nothing";
    // The camera has to leave the body before the body is switched off and destroyed: as a child
    // it would stay inactive in the hierarchy and be removed along with it.
    EXPECT_EQ(c.deathCam->transform().Parent(), nullptr);
    EXPECT_TRUE(c.deathCam->activeInHierarchy());
    EXPECT_LT(glm::length(c.deathCam->transform().position() - camAt), kNear);
    // Goes past the one second after which the body is destroyed.
    run(1.1);
    EXPECT_TRUE(c.deathCam->Alive()) << "the camera is out of the removed body";
}

struct QuietDeathCase {
    const char* what;
    bool ragdolls;
    bool keeper;
};

const QuietDeathCase kQuietDeaths[] = {
    {"no ragdoll templates: no ragdoll, the character still goes", false, true},
    {"no score keeper: AfterDead does nothing", true, false},
};

// Takes away one collaborator at a time and checks that the rest of the death still happens,
// without an error in the log.
TEST(DamageDeath, MissingRagdollsOrScoreKeeperLeaveTheRestOfTheDeath) {
    for (const QuietDeathCase& q : kQuietDeaths) {
        SCOPED_TRACE(q.what);
        TestWorld w{0.01};
        kit::ScoreKeeper* keeper =
            q.keeper ? &w.CreateGameObject("Score").AddComponent<kit::ScoreKeeper>() : nullptr;
        Character c = makeCharacter(w);
        if (!q.ragdolls) {
            // Must come before the step in which the death runs, since the templates are read
            // then.
            c.health->deadbody.clear();
        }
        const engine::Ref<GameObject> body = *c.root;
        w.step(1);
        c.health->ApplyDamage(100, {}, nullptr, 1.0f, 0);
        w.step(1);
        EXPECT_EQ(w.Find("HunterRagdoll(Clone)") != nullptr, q.ragdolls);
        EXPECT_FALSE(c.root->activeSelf());
        EXPECT_EQ(w.log().Count("Enemy Counter"), 1);
        if (keeper) {
            EXPECT_EQ(keeper->kills, 1);
        }
        // 1.1 s, enough for the body's removal a second after the death.
        w.step(110);
        EXPECT_FALSE(body.Alive());
        EXPECT_EQ(w.ErrorCount(), 0);
    }
}

// A handler of OnDead that calls MyDead takes the death over: camera and ragdoll, but no score and no log,
// and the frame's own death check never comes.
TEST_F(Damage, MyDeadFromOnDeadShowsTheCameraAndRagdollWithoutScore) {
    auto& keeper = world.CreateGameObject("Score").AddComponent<kit::ScoreKeeper>();
    Character c = makeCharacter(world);
    // The zone form fires OnDead from inside ApplyDamage, so MyDead runs before that call returns.
    // That is why the checks right after the shot need no step.
    c.health->OnDead.AddListener([h = c.health] { h->MyDead(); });
    world.step(1);
    c.health->ApplyDamage(100, {}, c.spine, 1.0f, 1);
    EXPECT_FALSE(c.root->activeSelf());
    EXPECT_NE(Ragdoll(), nullptr);
    EXPECT_TRUE(c.deathCam->activeInHierarchy());
    EXPECT_EQ(c.deathCam->transform().Parent(), nullptr);
    world.step(5);
    EXPECT_EQ(keeper.kills, 0);
    EXPECT_EQ(world.log().Count("Enemy Counter"), 0);
    // One ragdoll has four bodies: hips, spine, head and tail. A second death on a later frame
    // would bring the count to eight.
    EXPECT_EQ(world.FindObjectsOfType<engine::Rigidbody>().size(), 4u) << "one ragdoll only";
}

// A random pick can only be checked by numbers: if both templates were equally likely, all 16
// deaths would choose the same one about once in 32768 runs.
TEST(DamageDeath, RagdollIsPickedFromAllTemplates) {
    TestWorld w{0.01};
    for (int i = 0; i < 16; ++i) {
        Character c = makeCharacter(w);
        c.health->deadbody = {ragdollTemplate("RagdollA"), ragdollTemplate("RagdollB")};
        // No shot is fired here; the character's own frame notices that hp is not above zero and
        // starts the death.
        c.health->hp = 0;
    }
    w.step(1);
    int fromA = 0, fromB = 0;
    for (const auto& g : w.Objects()) {
        // Each comparison adds 0 or 1. Objects already destroyed are left out of the count.
        fromA += g->Alive() && g->name == "RagdollA(Clone)";
        fromB += g->Alive() && g->name == "RagdollB(Clone)";
    }
    EXPECT_EQ(fromA + fromB, 16);
    EXPECT_GT(fromA, 0);
    EXPECT_GT(fromB, 0);
}

// ---- the push on the part that was hit ----

struct PushCase {
    const char* hitName;
    const char* pushed; // the ragdoll part that takes the push, or none
};

const PushCase kPushCases[] = {
    {"Spine", "Hips/Spine"},
    {"Head", "Hips/Spine/Head"},
    // The copy's root is "HunterRagdoll(Clone)": a zone named like the template matches nothing.
    {"HunterRagdoll", nullptr},
    // The body has no tail, so the walk never reaches the ragdoll's.
    {"Tail", nullptr},
};

const char* const kRagdollParts[] = {"Hips", "Hips/Spine", "Hips/Spine/Head", "Hips/Tail"};

TEST(DamagePush, OnlyTheRagdollPartNamedAsTheHitZoneIsPushedAndWatched) {
    for (const PushCase& p : kPushCases) {
        SCOPED_TRACE(p.hitName);
        TestWorld w{0.01};
        auto& cam = w.CreateGameObject("ActionCamera").AddComponent<kit::ActionCameraController>();
        Character c = makeCharacter(w);
        // A loose object that belongs to no character, which shows that the match is made by the
        // name of the hit object and not by its place in the hierarchy.
        GameObject& zone = w.CreateGameObject(p.hitName);
        w.step(1);
        const glm::vec3 push{0.0f, 0.0f, 50.0f};
        c.health->ApplyDamage(100, push, &zone, 30.0f, 2);
        w.step(1);
        GameObject* copy = w.Find("HunterRagdoll(Clone)");
        ASSERT_NE(copy, nullptr);
        Transform* pushed = p.pushed ? copy->transform().Find(p.pushed) : nullptr;
        // Where no part matches, the camera must be left without a target.
        EXPECT_EQ(cam.lookAt.get(), pushed ? &pushed->gameObject() : nullptr);

        std::vector<glm::vec3> before;
        for (const char* path : kRagdollParts) {
            Transform& part = *copy->transform().Find(path);
            const glm::vec3 v = part.gameObject().GetComponent<engine::Rigidbody>()->Velocity();
            // The push acts as an impulse: 50 divided by a mass of 2 gives 25 units per second
            // along z, and every other part must be at rest.
            EXPECT_LT(glm::length(v - (&part == pushed ? push / kPartMass : glm::vec3(0.0f))), kNear) << path;
            // Filled in the order of kRagdollParts; the second loop walks the same list and relies
            // on that order to pair positions.
            before.push_back(part.position());
        }
        // Bullet carries the pushed part on; the others stay where the body left them.
        for (int f = 0; f < 20; ++f) {
            w.step(1);
        }
        // 0.2 s of physics, give or take one fixed step.
        const float speed = push.z / kPartMass;
        std::size_t i = 0;
        for (const char* path : kRagdollParts) {
            Transform& part = *copy->transform().Find(path);
            const glm::vec3 d = part.position() - before[i++];
            if (&part == pushed) {
                // At 25 units per second the part should cover 5 units, with 0.51 allowed either
                // way.
                EXPECT_NEAR(d.z, 0.2f * speed, 0.02f * speed + 0.01f) << path;
            } else {
                // This holds for nested parts too: when the spine is pushed, the head below it
                // must stay where it is in the world, because each part has a body of its own.
                EXPECT_LT(glm::length(d), 1e-3f) << path;
            }
        }
    }
}

} // namespace
} // namespace hg::test
