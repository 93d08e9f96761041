/*
 * Checks the basic Enemy's walking, idling and falling on a large floor. Wanderer builds the
 * scene, and each test steps once so that the enemy makes its single decision, then overwrites
 * state (0 walks, 1 idles) and measures the movement that follows. Setting state before that first
 * step would leave it open to being replaced by the decision.
 */
#include "support/TestWorld.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/shooting/Enemy.h"

#include <gtest/gtest.h>

namespace {

using namespace hg;

struct Wanderer {
    test::TestWorld world;
    game::Enemy* enemy = nullptr;
    engine::Animation* clips = nullptr;
    explicit Wanderer(glm::vec3 at) {
        engine::World::BuildScope scope(world);
        auto& floor = world.CreateGameObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        // Large enough that a wanderer starting 500 units out still has ground under it.
        floor.AddComponent<engine::BoxCollider>().size = {2000, 1, 2000};
        auto& g = world.CreateGameObject("Wanderer");
        g.transform().SetPosition(at);
        g.AddComponent<engine::CharacterController>();
        clips = &g.AddComponent<engine::Animation>();
        clips->AddClip(engine::AnimationClip::Make("Run", 1.0f, engine::WrapMode::Loop, nullptr));
        clips->AddClip(engine::AnimationClip::Make("Idle", 1.0f, engine::WrapMode::Loop, nullptr));
        enemy = &g.AddComponent<game::Enemy>();
        enemy->AiDelayMin = enemy->AiDelayMax = 100.0f; // one decision, then the test's own
    }
    glm::vec3 At() const { return enemy->transform().position(); }
};

TEST(Enemy, WalksTowardGoalsDrawnAroundTheWorldsOriginSoOneFarOutComesBack) {
    // Starting at x = 500 makes the random goal harmless to the check: with goals limited to 200
    // either way, it must walk at least 300 units toward negative x.
    Wanderer w({500, 1, 0});
    w.world.step(1);
    EXPECT_LE(std::abs(w.enemy->targetPosition.x), 200.0f);
    EXPECT_LE(std::abs(w.enemy->targetPosition.z), 200.0f);
    w.enemy->state = 0;
    const glm::vec3 before = w.At();
    w.world.RunFor(3.0);
    EXPECT_LT(w.At().x, before.x - 6.0f);
    EXPECT_TRUE(w.clips->IsPlaying("Run"));
    EXPECT_TRUE(w.enemy->isGrounded);
    EXPECT_NEAR(w.At().y, 1.0f, 0.1f);
    // It faces the way it walks.
    EXPECT_LT(w.enemy->transform().Forward().x, -0.9f);
}

TEST(Enemy, IdlesInPlace) {
    Wanderer w({0, 1, 0});
    w.world.step(1);
    w.enemy->state = 1;
    // Settling onto the floor is over before the reference position is taken, so only drift while
    // idling is measured.
    w.world.RunFor(0.5);
    const glm::vec3 before = w.At();
    w.world.RunFor(2.0);
    EXPECT_NEAR(glm::distance(w.At(), before), 0.0f, 0.01f);
    EXPECT_TRUE(w.clips->IsPlaying("Idle"));
    EXPECT_FALSE(w.clips->IsPlaying("Run"));
}

TEST(Enemy, StopsFallingOnceItStandsOnTheGround) {
    Wanderer w({0, 2.5f, 0}); // 1.5 m up
    w.world.step(1);
    w.enemy->state = 1;
    w.world.RunFor(1.0);
    EXPECT_TRUE(w.enemy->isGrounded);
    // Compared exactly, because the fall speed has to be reset on landing and not merely become
    // small.
    EXPECT_EQ(w.enemy->fallvelocity, 0.0f);
    EXPECT_NEAR(w.At().y, 1.0f, 0.1f);
    // Walking on, it keeps its height: no fall speed left over pushes it into the floor.
    w.enemy->state = 0;
    w.world.RunFor(2.0);
    EXPECT_NEAR(w.At().y, 1.0f, 0.1f);
    EXPECT_EQ(w.enemy->fallvelocity, 0.0f);
}

} // namespace
