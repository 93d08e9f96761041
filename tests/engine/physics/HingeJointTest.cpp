/*
 * Checks that a hinge joint holds a body to the world or to another body, and lets go when it is
 * disabled or when it or its support is destroyed. Heights tell the two apart: a step is 1/50 s,
 * so 50 steps of free fall drop a body about 4.9 units, while a held one stays within a few
 * hundredths.
 */
#include "PhysicsScene.h"

#include "engine/physics/HingeJoint.h"

#include <gtest/gtest.h>

namespace {

using namespace hg::engine;
using hg::test::PhysicsScene;

// A sign hanging from a hook in the world one unit above its centre, and a lamp hanging below the sign.
struct Sign {
    PhysicsScene s;
    BoxCollider& board = s.box("Sign", {0, 10, 0}, {1, 1, 0.2f});
    Rigidbody& body = board.gameObject().AddComponent<Rigidbody>();
    // Members initialise in declaration order, so board and body exist when this lambda runs. It
    // sets the joint up before a first step can act on it; the hook point is (0, 11, 0) in the
    // world.
    HingeJoint& hook = [this]() -> HingeJoint& {
        auto& j = board.gameObject().AddComponent<HingeJoint>();
        j.anchor = {0, 1, 0};
        j.axis = {1, 0, 0};
        return j;
    }();

    float y() const { return board.transform().position().y; }
};

TEST(HingeJoint, HoldsItsBodyAndRemovingItLetsTheBodyFall) {
    Sign sign;
    sign.s.world.step(100);
    EXPECT_TRUE(sign.hook.Holding());
    EXPECT_NEAR(sign.y(), 10.0f, 0.05f);

    sign.s.world.Destroy(sign.hook);
    sign.s.world.step(1);
    EXPECT_EQ(sign.s.physics.HeldJointCount(), 0);
    sign.s.world.step(50);
    EXPECT_LT(sign.y(), 6.0f);
}

TEST(HingeJoint, DisabledItLetsGoAndEnabledAgainItHoldsWhereTheBodyIs) {
    Sign sign;
    sign.s.world.step(100); // long enough for a resting body to fall asleep
    sign.hook.SetEnabled(false);
    sign.s.world.step(30);
    const float dropped = sign.y();
    EXPECT_LT(dropped, 9.0f);
    // Takes out the falling speed, about 6 units per second after 0.6 s, so that the body is
    // caught at the height just read.
    sign.body.SetVelocity({0, 0, 0});
    sign.hook.SetEnabled(true);
    sign.s.world.step(50);
    EXPECT_TRUE(sign.hook.Holding());
    EXPECT_NEAR(sign.y(), dropped, 0.05f);
}

TEST(HingeJoint, SwingsAboutItsAxisOnly) {
    Sign sign;
    sign.body.SetVelocity({0, 0, 3}); // a push across the board
    sign.s.world.step(10);
    const glm::vec3 hookPoint = sign.board.transform().TransformPoint({0, 1, 0});
    EXPECT_NEAR(hookPoint.x, 0.0f, 0.02f);
    EXPECT_NEAR(hookPoint.y, 11.0f, 0.02f);
    EXPECT_NEAR(hookPoint.z, 0.0f, 0.02f);
    // 3 units per second on an arm of 1 turn about 0.6 radians in 0.2 s, some 34 degrees, well
    // past the bound.
    EXPECT_GT(std::abs(sign.hook.angle()), 10.0f);
}

TEST(HingeJoint, ChainLinkFallsWhenTheLinkItHangsFromIsDestroyed) {
    Sign sign;
    auto& lamp = sign.s.box("Lamp", {0, 8, 0}, {0.5f, 0.5f, 0.5f});
    auto& lampBody = lamp.gameObject().AddComponent<Rigidbody>();
    auto& link = lamp.gameObject().AddComponent<HingeJoint>();
    link.connectedBody = sign.body;
    link.anchor = {0, 1, 0}; // half-way to the sign
    (void)lampBody;
    sign.s.world.step(100);
    EXPECT_EQ(sign.s.physics.HeldJointCount(), 2);
    EXPECT_NEAR(lamp.transform().position().y, 8.0f, 0.1f);

    sign.s.world.Destroy(sign.board.gameObject());
    sign.s.world.step(50);
    EXPECT_FALSE(link.Holding());
    EXPECT_LT(lamp.transform().position().y, 4.0f);
}

TEST(HingeJoint, WithoutARigidbodyItHoldsNothing) {
    PhysicsScene s;
    auto& joint = s.box("Post", {0, 0, 0}).gameObject().AddComponent<HingeJoint>();
    s.world.step(2);
    EXPECT_FALSE(joint.Holding());
    // The body arrives after the joint; the next step must pick it up without the joint being
    // touched.
    joint.gameObject().AddComponent<Rigidbody>();
    s.world.step(1);
    EXPECT_TRUE(joint.Holding());
}

} // namespace
