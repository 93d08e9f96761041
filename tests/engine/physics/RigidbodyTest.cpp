#include "PhysicsScene.h"

#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace {

using namespace hg::engine;
using hg::test::PhysicsScene;

constexpr float kG = 9.81f;

// A 1 kg cube held one metre above nothing in particular.
struct Drop {
    PhysicsScene s;
    BoxCollider& cube = s.box("Cube", {0, 10, 0});
    Rigidbody& body = cube.gameObject().AddComponent<Rigidbody>();
};

TEST(Rigidbody, FallsUnderGravityAndWritesItsTransformBack) {
    Drop d;
    d.s.world.step(50); // one second in 0.02 s steps
    EXPECT_NEAR(d.body.Velocity().y, -kG, 1e-3f);
    // Semi-implicit steps: the drop after n steps is g dt^2 n (n + 1) / 2.
    const float fallen = kG * 0.02f * 0.02f * 50 * 51 / 2;
    EXPECT_NEAR(d.cube.transform().position().y, 10.0f - fallen, 1e-3f);
    EXPECT_NEAR(d.body.position().y, d.cube.transform().position().y, 1e-5f);
    EXPECT_EQ(d.cube.AttachedRigidbody(), &d.body);
}

TEST(Rigidbody, WithoutGravityItKeepsItsPlaceAndItsVelocity) {
    Drop d;
    d.body.useGravity = false;
    d.s.world.step(10);
    EXPECT_NEAR(d.cube.transform().position().y, 10.0f, 1e-5f);
    d.body.SetVelocity({2, 0, 0});
    d.s.world.step(50);
    EXPECT_NEAR(d.cube.transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(d.body.Velocity().x, 2.0f, 1e-4f);
    d.body.useGravity = true; // taken up at the next step
    d.s.world.step(1);
    EXPECT_NEAR(d.body.Velocity().y, -kG * 0.02f, 1e-4f);
}

TEST(Rigidbody, StepUsesTheFixedStepAsGivenUnderSlowMotion) {
    // Slow motion as the game does it: time at half speed with the fixed step halved to match.
    Drop normal, slow;
    slow.s.world.time().timeScale = 0.5f;
    slow.s.world.time().fixedDeltaTime = 0.01f;
    normal.s.world.step(50);
    slow.s.world.step(50);
    // Both ran 50 steps; the slow one's were half as long, so it gained half the speed.
    EXPECT_NEAR(slow.body.Velocity().y, 0.5f * normal.body.Velocity().y, 1e-3f);
    EXPECT_NEAR(slow.body.Velocity().y, -kG * 0.5f, 1e-3f);
}

TEST(Rigidbody, LandsOnAFloorAndStops) {
    Drop d;
    d.s.Floor();
    d.s.world.step(150);
    EXPECT_NEAR(d.cube.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(d.body.Velocity().y, 0.0f, 0.05f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    glm::vec3 push;
    float velocityBeforeStep; // along X, after the push, before any step
    float velocityAfterStep;
};
void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << c.name;
}
class RigidbodyForce : public testing::TestWithParam<ForceCase> {};

TEST_P(RigidbodyForce, ChangesVelocityByModeAndMass) {
    const auto& p = GetParam();
    Drop d;
    d.body.mass = 2.0f;
    d.body.useGravity = false;
    d.s.world.step(1);
    d.body.AddForce(p.push, p.mode);
    EXPECT_NEAR(d.body.Velocity().x, p.velocityBeforeStep, 1e-4f);
    d.s.world.step(1);
    EXPECT_NEAR(d.body.Velocity().x, p.velocityAfterStep, 1e-4f);
    d.s.world.step(1); // a force acts for one step only
    EXPECT_NEAR(d.body.Velocity().x, p.velocityAfterStep, 1e-4f);
}
const ForceCase kForceCases[] = {
    {"impulse", ForceMode::Impulse, {10, 0, 0}, 5.0f, 5.0f},
    {"velocity change", ForceMode::VelocityChange, {10, 0, 0}, 10.0f, 10.0f},
    {"force", ForceMode::Force, {100, 0, 0}, 0.0f, 100.0f / 2.0f * 0.02f},
    {"acceleration", ForceMode::Acceleration, {100, 0, 0}, 0.0f, 100.0f * 0.02f},
};
INSTANTIATE_TEST_SUITE_P(Modes, RigidbodyForce, testing::ValuesIn(kForceCases));

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    PhysicsScene s;
    auto& paddle = s.box("Paddle", {0, 0, 0}, {1, 4, 4});
    auto& kinematic = paddle.gameObject().AddComponent<Rigidbody>();
    kinematic.isKinematic = true;
    auto& ball = s.object("Ball", {1.2f, 0, 0}).AddComponent<SphereCollider>();
    auto& ballBody = ball.gameObject().AddComponent<Rigidbody>();
    ballBody.useGravity = false;
    s.world.step(5);
    EXPECT_NEAR(paddle.transform().position().y, 0.0f, 1e-6f); // no fall

    // Ray casts see it where its transform is, at once.
    paddle.transform().localPosition = {0, 0, 20};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.rigidbody, &kinematic);
    EXPECT_NEAR(hit.distance, 18.0f, 1e-3f);
    paddle.transform().localPosition = {0, 0, 0};

    // Moved through steps, it carries the ball along.
    for (int i = 0; i < 20; ++i) {
        kinematic.MovePosition(paddle.transform().position() + glm::vec3(0.05f, 0, 0));
        s.world.step(1);
    }
    EXPECT_NEAR(paddle.transform().position().x, 1.0f, 1e-4f);
    EXPECT_GT(ball.transform().position().x, 1.6f);
    EXPECT_GT(ballBody.Velocity().x, 0.5f);
}

TEST(Rigidbody, ChildCollidersMoveWithTheBodyAndStandStillWithoutIt) {
    PhysicsScene s;
    auto& root = s.object("Deer", {0, 10, 0});
    auto& leg = s.world.CreateGameObject("Leg", &root.transform());
    leg.transform().localPosition = {0, -1, 0};
    auto& legBox = leg.AddComponent<BoxCollider>();
    auto& body = root.AddComponent<Rigidbody>();
    EXPECT_EQ(legBox.AttachedRigidbody(), &body);
    s.world.step(25);
    const float y = root.transform().position().y;
    EXPECT_LT(y, 9.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &legBox);
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_EQ(hit.transform, &root.transform());
    EXPECT_NEAR(hit.point.y, y - 0.5f, 1e-3f);

    s.world.Destroy(body);
    s.world.step(1);
    EXPECT_EQ(legBox.AttachedRigidbody(), nullptr);
    s.world.step(10);
    EXPECT_NEAR(root.transform().position().y, y, 0.2f); // it stopped falling
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST(Rigidbody, MovedByHandItJumpsThereKeepingItsVelocity) {
    Drop d;
    d.s.world.step(10);
    const float v = d.body.Velocity().y;
    d.cube.transform().localPosition = {5, 50, 0};
    d.s.world.step(1);
    EXPECT_NEAR(d.cube.transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(d.cube.transform().position().y, 50.0f + (v - kG * 0.02f) * 0.02f, 1e-3f);
    d.body.MovePosition({-5, 20, 0});
    d.s.world.step(1);
    EXPECT_NEAR(d.cube.transform().position().x, -5.0f, 1e-4f);
    EXPECT_LT(d.cube.transform().position().y, 20.0f);
}

TEST(Rigidbody, DeactivatedObjectLeavesTheWorldAndComesBackWhereItWas) {
    Drop d;
    d.s.world.step(10);
    d.cube.gameObject().SetActive(false);
    EXPECT_EQ(d.s.physics.BodyCount(), 0);
    EXPECT_EQ(d.s.physics.ColliderCount(), 0);
    EXPECT_FALSE(Physics::Raycast({0, 20, 0}, {0, -1, 0}));
    const float y = d.cube.transform().position().y;
    d.s.world.step(10);
    EXPECT_EQ(d.cube.transform().position().y, y);
    d.cube.gameObject().SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}));
    d.s.world.step(1);
    EXPECT_LT(d.cube.transform().position().y, y);
}

} // namespace

namespace {

// A body below another body (a limb under the hips) moves only as the physics moves it: its parent's moves do
// not carry it, whether it was made first, and whether it has fallen asleep.
TEST(Rigidbody, UnderAMovingBodyItStaysWherePhysicsHasItAsleepOrAwake) {
    PhysicsScene s;
    BoxCollider& parent = s.box("Hips", {0, 10, 0});
    auto& limbObj = s.world.CreateGameObject("Leg", &parent.transform());
    limbObj.transform().localPosition = {0, 0, 3};
    limbObj.AddComponent<BoxCollider>();
    auto& limb = limbObj.AddComponent<Rigidbody>();
    limb.useGravity = false;
    auto& hips = parent.gameObject().AddComponent<Rigidbody>();
    hips.useGravity = false;
    hips.SetVelocity({1, 0, 0});
    // Long enough for the still limb to fall asleep while the hips go on moving.
    s.world.step(200);
    EXPECT_TRUE(limb.IsSleeping());
    EXPECT_NEAR(hips.position().x, 4.0f, 1e-2f);
    EXPECT_NEAR(limbObj.transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(limb.position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(limbObj.transform().position().z, 3.0f, 1e-3f);
}

} // namespace
