/*
 * Checks that an EnemyBullet deals its damage once to the character it hits and then disappears,
 * both when it moves itself and when a rigid body carries it. A recording DamageReceiver sits on
 * the parent while the collider sits on a child, so the bullet has to find the receiver above the
 * part it struck.
 */
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "kit/DamageReceiver.h"
#include "kit/EnemyBullet.h"

#include <gtest/gtest.h>

namespace hg::test {
namespace {

class Health final : public kit::DamageReceiver {
public:
    int calls = 0;
    int damage = 0;
    glm::vec3 push{0.0f};
    // Starts as true so that the later false proves a call arrived with a null part; the distance
    // of -1 serves the same purpose.
    bool partGiven = true;
    float distance = -1;
    bool ApplyDamage(int d, glm::vec3 v, engine::GameObject* hit, float dist) override {
        ++calls;
        damage = d;
        push = v;
        partGiven = hit != nullptr;
        distance = dist;
        return false;
    }
};

struct Case {
    const char* what;
    bool withBody; // pushed by its rigid body, with its own collider, or flying by itself
};

TEST(EnemyBullet, DamagesTheCharacterItHitsByTenThroughTheFourArgumentCall) {
    for (const Case c : {Case{"flying by itself", false}, Case{"pushed by its body", true}}) {
        SCOPED_TRACE(c.what);
        TestWorld world{1.0 / 50.0};
        world.MakeCurrent();
        world.service<engine::PhysicsWorld>();
        // A character whose hit box is a child of the object holding its health.
        auto& soldier = world.CreateGameObject("Player");
        soldier.transform().localPosition = {0, 0, 20};
        auto& health = soldier.AddComponent<Health>();
        auto& chest = world.CreateGameObject("Chest", &soldier.transform());
        // The near face is at z = 19, reached in 0.19 seconds at 100 units a second, well within
        // the half second run.
        chest.AddComponent<engine::BoxCollider>().size = {2, 2, 2};

        auto& shot = world.CreateGameObject("Projectile");
        auto& bullet = shot.AddComponent<kit::EnemyBullet>();
        glm::vec3 velocity(0, 0, 100);
        if (c.withBody) {
            shot.AddComponent<engine::SphereCollider>().radius = 0.05f;
            auto& body = shot.AddComponent<engine::Rigidbody>();
            // Gravity would bend the velocity away from (0, 0, 100), which the push is compared
            // with.
            body.useGravity = false;
            body.AddForce(velocity, engine::ForceMode::VelocityChange);
        } else {
            bullet.speed = 100;
        }
        const engine::Ref<engine::GameObject> shotRef = shot;
        world.RunFor(0.5);
        // Exactly one call: a bullet that lingered in the box and reported again would fail here.
        ASSERT_EQ(health.calls, 1);
        EXPECT_EQ(health.damage, 10);
        EXPECT_LT(glm::distance(health.push, velocity), 1e-3f);
        EXPECT_FALSE(health.partGiven);
        EXPECT_GE(health.distance, 0.0f);
        EXPECT_LE(health.distance, 2.0f + 1e-4f) << "from the last position, one step of 2 units at most";
        EXPECT_FALSE(shotRef.Alive());
    }
}

} // namespace
} // namespace hg::test
