/*
 * Checks the slow motion that ActionCameraController runs after a last bullet, and the camera's
 * view of a hit target. The fixture creates the controller, and LastBulletFired writes the
 * slow-motion fields directly, standing in for the bullet. The window is measured in real time
 * while game time and the fixed step shrink with the time scale, so the tests follow both clocks.
 * Holding and releasing, losing the controller and having none at all are covered as well.
 */
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "kit/ActionCameraController.h"

#include <gtest/gtest.h>

namespace hg::test {
namespace {

using engine::Time;
using kit::ActionCameraController;

struct SlowMotion : testing::Test {
    TestWorld world; // 60 real frames a second
    ActionCameraController* cam = nullptr;

    SlowMotion() {
        // The clock and the controller are reached through static calls, so this world has to be
        // the current one before they are used.
        world.MakeCurrent();
        cam = &world.CreateGameObject("ActionCamera").AddComponent<ActionCameraController>();
        world.step(1);
    }

    // What the last bullet does when it is created.
    void LastBulletFired() {
        auto* c = ActionCameraController::instance();
        ASSERT_NE(c, nullptr);
        c->timeManaged = true;
        c->timeScaleTarget = 0.02f;
        Time::SetTimeScale(0.02f);
        c->slowTimeDuration = 7;
        // The start is a real time, like the window it opens. Counted in game time at a scale of
        // 0.02, 7 seconds would last 350 real ones.
        c->slowTimeStart = Time::realtimeSinceStartup();
    }
};

TEST_F(SlowMotion, WorldRunsAtTwoHundredthsForSevenRealSecondsThenBackWithinAFewFrames) {
    const float step = Time::fixedDeltaTime();
    LastBulletFired();
    const double start = Time::realtimeSinceStartup();
    const double scaledStart = Time::time();
    int slowFrames = 0;
    // The small tolerance absorbs the rounding that builds up when hundreds of frame times are
    // added.
    while (Time::realtimeSinceStartup() < start + 7.0 - 1e-6) {
        world.step(1);
        // The step that reaches the seventh second may already have begun easing back, so the slow
        // values are only demanded of the frames before it.
        if (Time::realtimeSinceStartup() < start + 7.0 - 1e-6) {
            ASSERT_FLOAT_EQ(Time::timeScale(), 0.02f) << "frame " << slowFrames;
            ASSERT_FLOAT_EQ(Time::fixedDeltaTime(), step * 0.02f);
        }
        ++slowFrames;
    }
    // Seven seconds at 60 frames a second are 420 frames, in which game time advances by only 7 x
    // 0.02 = 0.14 seconds.
    EXPECT_NEAR(slowFrames, 420, 1);
    EXPECT_NEAR(Time::time() - scaledStart, 7.0 * 0.02, 0.01) << "game time crawled";
    EXPECT_FALSE(cam->timeManaged);

    int back = 0;
    float previous = Time::timeScale();
    // The limit of 30 frames ends the loop if the scale never gets back to 1; the check below then
    // fails.
    while (Time::timeScale() < 1.0f && back < 30) {
        world.step(1);
        EXPECT_GE(Time::timeScale(), previous) << "eases up, never down";
        previous = Time::timeScale();
        ++back;
    }
    EXPECT_LE(back, 10);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // The fixed step was scaled down together with the time scale, so it has to return to its old
    // length too.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), step);
    EXPECT_FALSE(cam->Slowing());

    // Once back, it leaves the clocks alone (a pause may stop them).
    Time::SetTimeScale(0);
    world.step(5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(SlowMotion, LosingTheControllerMidwayPutsTheWorldBackToSpeedAndLeavesNone) {
    const float step = Time::fixedDeltaTime();
    LastBulletFired();
    // Half a second in, well inside the window, so the world is still slowed when its controller
    // goes.
    world.step(30);
    world.Destroy(cam->gameObject());
    world.step(1);
    EXPECT_EQ(ActionCameraController::instance(), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), step);
}

// The game's pause catches a slow motion where it stands: a minute of real time at a time scale of 0 neither
// eases it back to speed nor uses up its window; on release it goes on at its own speed with the real
// seconds it had left.
TEST_F(SlowMotion, AHeldSlowMotionWaitsOutAPauseAndGoesOnWithTheSecondsItHadLeft) {
    LastBulletFired();
    world.step(120); // two of its seven real seconds
    cam->HoldTime();
    Time::SetTimeScale(0.0f);
    const double frozen = Time::time();
    // A minute is far more than the five seconds left, so a window that kept running would
    // certainly have ended.
    world.step(60 * 60);
    EXPECT_EQ(Time::time(), frozen) << "no game time passed while held";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(cam->timeManaged);

    ASSERT_TRUE(cam->ReleaseTime());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.02f);
    int slowFrames = 0;
    while (cam->timeManaged && slowFrames < 1000) {
        world.step(1);
        ++slowFrames;
    }
    // Two of the seven seconds were spent before the hold, and 5 x 60 is 300 frames.
    EXPECT_NEAR(slowFrames, 300, 1) << "the five real seconds it had left";
    EXPECT_FALSE(cam->ReleaseTime()) << "nothing held any more";
}

TEST_F(SlowMotion, HoldingWithoutASlowMotionHoldsNothing) {
    cam->HoldTime();
    EXPECT_FALSE(cam->TimeHeld());
    EXPECT_FALSE(cam->ReleaseTime());
}

// Uses a plain TEST because the fixture would create a controller.
TEST(SlowMotionAbsent, ASceneWithoutControllerHasNoInstance) {
    TestWorld world;
    world.MakeCurrent();
    world.CreateGameObject("Camera");
    world.step(1);
    EXPECT_EQ(ActionCameraController::instance(), nullptr);
}

TEST_F(SlowMotion, WatchesTheLookAtObjectFromItsBaseDistanceOnceTheTargetIsHit) {
    auto& part = world.CreateGameObject("Spine");
    part.transform().localPosition = {10, 0, 0};
    cam->lookAt = part;
    cam->followLookAt = true;
    cam->baseDistance = 3;
    world.step(1);
    EXPECT_EQ(cam->transform().position(), glm::vec3(0.0f)) << "nothing before the hit";
    cam->targetHit = true;
    world.step(1);
    // The camera starts at the origin and the part is at x = 10, so staying 3 away on the near
    // side puts it at x = 7, looking along positive x.
    EXPECT_NEAR(glm::distance(cam->transform().position(), glm::vec3(10, 0, 0)), 3.0f, 1e-4f);
    EXPECT_NEAR(cam->transform().position().x, 7.0f, 1e-4f) << "from the side it came from";
    EXPECT_GT(cam->transform().Forward().x, 0.999f);
}

} // namespace
} // namespace hg::test
