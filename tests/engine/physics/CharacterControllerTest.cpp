#include "PhysicsScene.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/HeightFieldCollider.h"

#include <gtest/gtest.h>

namespace {

using namespace hg::engine;
using hg::test::PhysicsScene;

// A hunter of radius 0.5 and height 2, standing with its centre at y = 3 over a floor whose top is y = 0,
// with a wall whose face is at x = 5.
struct Hunter {
    PhysicsScene s;
    BoxCollider& ground = s.Floor();
    BoxCollider& wall = s.box("Wall", {5.5f, 1, 0}, {1, 10, 20});
    CharacterController& cc = s.object("Hunter", {0, 3, 0}).AddComponent<CharacterController>();

    glm::vec3 At() const { return cc.transform().position(); }
    // Moves a frame's worth of `velocity` each frame, with gravity as the game's walkers add it.
    void Walk(const glm::vec3& velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            cc.Move((velocity + glm::vec3(0, -9.81f, 0)) * 0.02f);
            s.world.step(1);
        }
    }
};

TEST(CharacterController, FallsOntoTheFloorAndIsGroundedThere) {
    Hunter h;
    EXPECT_FALSE(h.cc.isGrounded());
    h.cc.Move({0, -0.5f, 0}); // still a metre above the floor
    EXPECT_FALSE(h.cc.isGrounded());
    EXPECT_NEAR(h.At().y, 2.5f, 1e-4f);
    h.Walk({0, 0, 0}, 20);
    EXPECT_TRUE(h.cc.isGrounded());
    EXPECT_EQ(h.cc.collisionFlags(), CollisionBelow);
    EXPECT_NEAR(h.At().y, 1.0f + h.cc.skinWidth, 5e-3f);
    // Walking on the floor keeps it grounded and at its height.
    h.Walk({0, 0, 3}, 50);
    EXPECT_TRUE(h.cc.isGrounded());
    EXPECT_NEAR(h.At().z, 3.0f, 1e-3f);
    EXPECT_NEAR(h.At().y, 1.0f + h.cc.skinWidth, 5e-3f);
}

TEST(CharacterController, IsBlockedByAWallAndSlidesAlongIt) {
    Hunter h;
    h.Walk({0, 0, 0}, 20);
    h.Walk({4, 0, 0}, 100); // 8 m towards a wall 5 m away
    EXPECT_NEAR(h.At().x, 5.0f - 0.5f - h.cc.skinWidth, 1e-2f);
    EXPECT_TRUE(h.cc.collisionFlags() & CollisionSides);
    EXPECT_TRUE(h.cc.isGrounded());

    const float z = h.At().z;
    h.Walk({4, 0, 4}, 25); // into the wall at 45 degrees: it keeps the part along the wall
    EXPECT_NEAR(h.At().x, 5.0f - 0.5f - h.cc.skinWidth, 1e-2f);
    EXPECT_NEAR(h.At().z, z + 2.0f, 1e-2f);
}

TEST(CharacterController, WalksUpGroundAndIgnoresTriggers) {
    PhysicsScene s;
    auto& hill = s.object("Hill", {0, 0, 0}).AddComponent<HeightFieldCollider>();
    hill.cellSize = 10.0f;
    hill.SetHeights(2, 2, {0, 5, 0, 5}); // rises 5 over 10 along X
    s.box("Zone", {5, 3, 5}, {2, 6, 2}).isTrigger = true;
    auto& cc = s.object("Hunter", {1, 3, 5}).AddComponent<CharacterController>();
    for (int i = 0; i < 150; ++i) {
        cc.Move(glm::vec3(2, -9.81f, 0) * 0.02f);
        s.world.step(1);
    }
    const glm::vec3 p = cc.transform().position();
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_GT(p.x, 5.5f);                      // through the trigger
    EXPECT_NEAR(p.y, 0.5f * p.x + 1.0f, 0.2f); // on the slope: the capsule's foot touches it
}

TEST(CharacterController, PushedOutOfAColliderThatMovedIntoIt) {
    Hunter h;
    h.Walk({0, 0, 0}, 20);
    h.s.box("Crate", {0.8f, 1, 0}, {1, 2, 1}); // overlaps the capsule by 0.2
    h.cc.Move({0, 0, 0.01f});
    EXPECT_LT(h.At().x, 0.8f - 0.5f - 0.5f + 1e-2f);
}

TEST(CharacterController, MovesNothingWhileInactive) {
    Hunter h;
    h.s.world.expectErrors = false;
    h.cc.SetEnabled(false);
    EXPECT_EQ(h.cc.Move({1, 0, 0}), CollisionNone);
    EXPECT_EQ(h.At(), glm::vec3(0, 3, 0));
    // Disabled, it is no obstacle to ray casts either.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 3, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, &h.wall);
    h.cc.SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({-5, 3, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, &h.cc);
}

} // namespace
