/*
 * Drives one EnemyAdvanced soldier through a SoldierScene and checks how it takes and drops
 * targets, hears rifle fire, roams, shoots and reacts to damage. Fresh scenes keep the cases
 * independent: fields are set on the soldier, the world is stepped frame by frame, and the outcome
 * is read back from the soldier, its animator, the world's log or the list of spawned shots. Where
 * plain walking is measured, the test first lets the soldier take a step and then overwrites its
 * state, timethink and targetPosition, so its own choice of goal does not decide the result.
 */
#include "SoldierScene.h"

#include "engine/navigation/NavMeshAgent.h"
#include "game/shooting/DamageManager.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace hg;
using hg::test::SoldierScene;

// Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN,
// hence the clamp. Both vectors must be non-zero, because normalizing divides by the length.
float angleDegrees(glm::vec3 a, glm::vec3 b) {
    return glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

TEST(EnemyAdvanced, TakesATargetOnlyFromTheRegistrysSecondAnswerAndWithinDetectDistanceUnlessRushing) {
    struct Case {
        float distance;
        bool rush;
        bool taken;
    };
    // The soldier keeps its default detect distance and the player is put on either side of it: 25
    // is taken, 31 is refused, and the same 31 is taken once Rush is set.
    const Case cases[] = {{25, false, true}, {31, false, false}, {31, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << (c.rush ? " rushing" : ""));
        SoldierScene s({.playerAt = {0, 1, c.distance}, .playerBody = false});
        s.soldier->Rush = c.rush;
        s.world.step(1); // the first request only starts the registry collecting "Player"
        EXPECT_FALSE(s.soldier->Target);
        s.world.step(1);
        // One comparison serves both outcomes: with no target the left side is false, which
        // matches a case that expects none.
        EXPECT_EQ(s.soldier->Target.get() == s.player, c.taken);
    }
}

TEST(EnemyAdvanced, DropsATargetThatWalksOutOfDetectDistance) {
    SoldierScene s({.playerAt = {0, 1, 25}, .playerBody = false});
    s.world.step(2);
    ASSERT_TRUE(s.soldier->Target);
    s.player->transform().SetPosition({0, 1, 35});
    s.world.step(1);
    EXPECT_FALSE(s.soldier->Target);
    // The extra steps show that it is not picked up again on a later request while it stays out
    // there.
    s.world.step(5);
    EXPECT_FALSE(s.soldier->Target);
}

TEST(EnemyAdvanced, WalksAtATargetWithinMoveToDistanceByItsController) {
    // No agent and no mesh, so the character controller alone has to carry it. The player at 26
    // lies inside MoveToDistance (28) but well outside listenRange (5) and AttackDistance (3),
    // which singles out the approach.
    SoldierScene s({.playerAt = {0, 1, 26}, .playerBody = false, .navMesh = false});
    s.soldier->MoveToDistance = 28.0f;
    s.soldier->listenRange = 5.0f;
    s.soldier->AttackDistance = 3.0f;
    s.world.step(2);
    ASSERT_TRUE(s.soldier->Target);
    const float before = s.DistanceToPlayer();
    s.seconds(2.0f);
    // More than 4 units closer in 2 seconds means an average above 2 units a second. The player is
    // straight ahead along z, so x staying near 0 shows that it walks directly at it.
    EXPECT_LT(s.DistanceToPlayer(), before - 4.0f);
    EXPECT_NEAR(s.soldierObject->transform().position().x, 0.0f, 0.5f);
    EXPECT_GT(s.animator->GetFloat("MoveVelocity"), 0.5f);
}

TEST(EnemyAdvanced, ARifleShotHeardWithinListenRangeAlertsItWithTheConfiguredChance) {
    struct Case {
        const char* what;
        float chance;
        bool fired;
        bool alerted;
        float layerWeight;
    };
    const Case cases[] = {
        {"certain, clamped from 5", 5.0f, true, true, 0.0f},
        {"never", 0.0f, true, false, 1.0f},
        {"certain, but the rifle is silent", 1.0f, false, false, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SoldierScene s({.playerAt = {0, 1, 15}, .playerBody = false});
        kit::AnimatedGun& rifle = s.rifle();
        s.soldier->alertChance = c.chance;
        // Neither outcome of a heard shot is expected to leave 0.5 on the layer, so finding 0.5
        // afterwards proves that the weight was not touched. That is why a silent rifle is checked
        // against 0.5 and not against the row's layerWeight.
        s.animator->SetLayerWeight(1, 0.5f);
        s.seconds(1.1f); // SetAttribute finds the rifle one second after the start
        EXPECT_EQ(s.soldier->ListenedGun(), &rifle);
        EXPECT_LE(s.soldier->alertChance, 1.0f);
        EXPECT_TRUE(s.world.log().contains("EnemyAdvanced on \"Soldier\": no LevelManager2"));
        if (c.fired) {
            // Nothing is really fired: the soldier is given a rifle whose last shot is now. With
            // an interval of 1 second, the 0.3 seconds that follow stay inside it.
            rifle.lastShotTime = engine::Time::time();
            rifle.fireInterval = 1.0f;
        }
        s.seconds(0.3f);
        EXPECT_EQ(s.soldier->isAlert, c.alerted);
        EXPECT_FLOAT_EQ(s.animator->GetLayerWeight(1), c.fired ? c.layerWeight : 0.5f);
    }
}

TEST(EnemyAdvanced, AlertedWithAnAgentItRoamsTheMeshFromPointToPoint) {
    SoldierScene s({.playerAt = {0, 1, 15}, .playerBody = false, .agent = true});
    kit::AnimatedGun& rifle = s.rifle();
    s.soldier->alertChance = 1.0f;
    s.soldier->isMoveAfterAlert = true;
    s.seconds(1.1f);
    const glm::vec3 start = s.soldierObject->transform().position();
    EXPECT_EQ(s.world.log().Count("Hit"), 0); // it waits for an alert
    rifle.lastShotTime = engine::Time::time();
    s.seconds(0.2f);
    ASSERT_TRUE(s.soldier->isAlert);
    auto* agent = s.soldierObject->GetComponent<engine::NavMeshAgent>();
    float farthest = 0.0f;
    // Eight seconds at 60 frames a second. The farthest distance is kept, not the last one,
    // because roaming may bring it back near its start.
    for (int i = 0; i < 8 * 60; ++i) {
        s.world.step(1);
        const glm::vec3 p = s.soldierObject->transform().position();
        farthest = std::max(farthest, glm::distance(p, start));
        // The floor is 60 units wide around the origin, so 30 is its edge. Checking every frame
        // catches a brief excursion that the end position would hide.
        ASSERT_LT(std::abs(p.x), 30.0f);
        ASSERT_LT(std::abs(p.z), 30.0f);
    }
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_GT(farthest, 2.0f);
    // It walks each point out before it picks the next.
    const int picked = s.world.log().Count("Hit");
    // At least two points show that it goes on after the first. Fewer than 20 in 480 frames rules
    // out drawing a new point every frame.
    EXPECT_GE(picked, 2);
    EXPECT_LT(picked, 20);
    EXPECT_FLOAT_EQ(s.animator->GetFloat("MoveVelocity"), agent->speed);
}

TEST(EnemyAdvanced, ShootsAfterAFourTenthsSecondWindUp) {
    SoldierScene s;
    // Without spread the shot's direction can be compared with the exact aim.
    s.soldier->ShootSpread = 0.0f;
    float startedAt = -1.0f;
    glm::vec3 origin{0.0f}; // where it stood when it decided, 1 unit up: no muzzle point is set
    for (int i = 0; i < 120 && startedAt < 0; ++i) {
        // Read before the step, because the decision falls inside the step and the soldier may
        // have moved by the time it returns.
        origin = s.soldierObject->transform().position() + glm::vec3(0, 1, 0);
        s.world.step(1);
        if (s.soldier->startShooting) {
            startedAt = engine::Time::time();
        }
    }
    ASSERT_GT(startedAt, 0.5f); // not before ShootDelay has passed since time 0
    EXPECT_TRUE(s.animator->GetTrigger("Shoot"));
    EXPECT_FLOAT_EQ(s.soldier->shoottemp, startedAt);
    // The two runs bracket the wind-up: nothing after 0.38 seconds, exactly one shot after 0.42.
    s.world.RunFor(0.38);
    EXPECT_TRUE(s.shots->empty());
    s.world.RunFor(0.04);
    ASSERT_EQ(s.shots->size(), 1u);
    engine::GameObject& shot = *(*s.shots)[0];
    // Taking 1 off the player's height equals measuring from a muzzle 1 unit above the soldier.
    // With the scene's start positions, (0, 1, 5) minus (0, 2.2, 0) is (0, -1.2, 5), the same as
    // (0, 0, 5) minus (0, 1.2, 0).
    const glm::vec3 aim =
        s.player->transform().position() - glm::vec3(0, 1, 0) - s.soldierObject->transform().position();
    EXPECT_LT(angleDegrees(shot.transform().Forward(), aim), 0.05f);
    EXPECT_LT(glm::distance(shot.transform().position(), origin), 1e-3f);
}

TEST(EnemyAdvanced, SpreadTurnsShotsOffTheAimByAtMostItsHundredths) {
    struct Case {
        float spread;
        float most; // degrees off the aim, at 5 m
    };
    for (const Case c : {Case{10.0f, 2.0f}, Case{100.0f, 20.0f}}) {
        SCOPED_TRACE(c.spread);
        SoldierScene s;
        s.soldier->ShootSpread = c.spread;
        s.soldier->ShootDelay = 0.0f;
        s.seconds(2.0f);
        // The widest angle of a random spread only means something over a fair number of shots.
        ASSERT_GT(s.shots->size(), 20u);
        const glm::vec3 aim =
            s.player->transform().position() - glm::vec3(0, 1, 0) - s.soldierObject->transform().position();
        float widest = 0.0f;
        for (auto& shot : *s.shots) {
            widest = std::max(widest, angleDegrees(shot->transform().Forward(), aim));
        }
        EXPECT_LT(widest, c.most);
        // The lower bound, 0.2 and 2 degrees for the two cases, fails if the spread has no effect
        // or does not grow with the setting.
        EXPECT_GT(widest, c.most / 10.0f);
    }
}

TEST(EnemyAdvanced, ShootRateAndShootDelaySetTheCadenceAndTwoAttemptsAFrameFireOnce) {
    struct Case {
        const char* what;
        float rate;
        float delay;
        bool alert; // alerted within attack range: two attempts every frame
        int least, most;
    };
    // The counts cover 300 frames, or 5 seconds. An alerted soldier tries twice a frame yet must
    // stay at 300, not 600. Independent even chances would average 150 with a deviation of about
    // 8.7, so 120 to 185 is a wide margin. Shots half a second apart give 10, or 9 when one falls
    // just outside the window.
    const Case cases[] = {
        {"every attempt", 1.0f, 0.0f, false, 300, 300},
        {"every attempt, twice a frame", 1.0f, 0.0f, true, 300, 300},
        {"half of them", 0.5f, 0.0f, false, 120, 185},
        {"none", 0.0f, 0.0f, true, 0, 0},
        {"half a second apart", 1.0f, 0.5f, true, 9, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SoldierScene s;
        s.soldier->ShootRate = c.rate;
        s.soldier->ShootDelay = c.delay;
        if (c.alert) {
            s.soldier->StartShooting();
        }
        // This second lets the 0.4 second wind-up pass, so the counted window starts with shots
        // already flowing. Stepping by frame count afterwards keeps the number of attempts exact.
        s.seconds(1.0f);
        const size_t before = s.shots->size();
        s.world.step(300);
        const int fired = static_cast<int>(s.shots->size() - before);
        EXPECT_GE(fired, c.least);
        EXPECT_LE(fired, c.most);
    }
}

TEST(EnemyAdvanced, ATargetThatIsGoneIsDroppedAndItWandersAgain) {
    enum class Gone { Destroyed, Deactivated, DestroyedDuringWindUp };
    for (Gone how : {Gone::Destroyed, Gone::Deactivated, Gone::DestroyedDuringWindUp}) {
        SCOPED_TRACE(static_cast<int>(how));
        SoldierScene s({.navMesh = false});
        s.soldier->StartShooting();
        // Stops on the very frame the wind-up begins, so the last case can remove the player
        // before a shot exists. The cap of 120 frames keeps a soldier that never shoots from
        // hanging the test.
        for (int i = 0; i < 120 && !s.soldier->startShooting; ++i) {
            s.world.step(1);
        }
        ASSERT_TRUE(s.soldier->startShooting);
        if (how == Gone::DestroyedDuringWindUp) {
            ASSERT_TRUE(s.shots->empty());
        } else {
            // Half a second outlasts the 0.4 second wind-up, so these two cases lose a player that
            // has already been shot at.
            s.seconds(0.5f);
            ASSERT_FALSE(s.shots->empty());
        }
        const size_t fired = s.shots->size();
        if (how == Gone::Deactivated) {
            s.player->SetActive(false); // as the player's body is on dying
        } else {
            s.world.Destroy(*s.player);
        }
        s.world.step(2);
        EXPECT_FALSE(s.soldier->Target);
        EXPECT_FALSE(s.soldier->isAlert);
        EXPECT_FALSE(s.soldier->startShooting);
        EXPECT_EQ(s.animator->GetInteger("State"), 0);
        // Set by hand so the walk does not depend on a random decision: state 0 walks toward
        // targetPosition, and a timethink of 10 is well beyond the second measured.
        s.soldier->state = 0;
        s.soldier->timethink = 10.0f;
        s.soldier->targetPosition = {20, 0, 0};
        const glm::vec3 before = s.soldierObject->transform().position();
        s.seconds(1.0f);
        EXPECT_EQ(s.shots->size(), fired); // no shot at what is gone, not even the one wound up
        EXPECT_GT(glm::distance(s.soldierObject->transform().position(), before), 1.0f);
    }
}

TEST(EnemyAdvanced, AlertedWithoutAnAgentItKeepsWalkingByItsController) {
    struct Case {
        const char* what;
        bool agent;
        bool moveAfterAlert;
        bool moves;
    };
    const Case cases[] = {
        {"no agent", false, false, true},
        {"no agent, told to move after the alert", false, true, true},
        {"an agent, not told to move after the alert", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // At 100 units the player is far out of detection range, so no target interferes with the
        // walk.
        SoldierScene s({.playerAt = {0, 1, 100}, .playerBody = false, .agent = c.agent});
        s.soldier->isMoveAfterAlert = c.moveAfterAlert;
        s.soldier->StartShooting();
        // The step comes before the overrides so that anything the soldier sets up on its first
        // frame cannot replace them.
        s.world.step(1);
        s.soldier->state = 0;
        s.soldier->timethink = 10.0f;
        s.soldier->targetPosition = {20, 0, 0};
        const glm::vec3 before = s.soldierObject->transform().position();
        s.seconds(2.0f);
        const float moved = glm::distance(s.soldierObject->transform().position(), before);
        EXPECT_TRUE(s.soldier->isAlert);
        if (c.moves) {
            EXPECT_GT(moved, 3.0f);
            // Distance alone would accept a walk in any direction; the goal lies at x = 20, so x
            // itself has to grow.
            EXPECT_GT(s.soldierObject->transform().position().x, before.x + 3.0f);
        } else {
            EXPECT_LT(moved, 0.01f);
        }
    }
}

TEST(EnemyAdvanced, DamageThroughItsDamageManagerPlaysTheHitReaction) {
    SoldierScene s({.playerAt = {0, 1, 100}, .playerBody = false});
    auto& damage = s.soldierObject->AddComponent<game::DamageManager>();
    // The components get a frame to start before the damage arrives, and the trigger is read first
    // to show that it was not already set.
    s.world.step(1);
    EXPECT_FALSE(s.animator->GetTrigger("Hit"));
    EXPECT_FALSE(damage.ApplyDamage(10, glm::vec3(0, 0, 1), nullptr, 5.0f));
    EXPECT_EQ(damage.hp, 90);
    // No step is taken after ApplyDamage, so the reaction must be triggered within the call
    // itself.
    EXPECT_TRUE(s.animator->GetTrigger("Hit"));
}

} // namespace
