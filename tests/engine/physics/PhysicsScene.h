#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

#include <string>

namespace hg::test {

// A test world with its physics, and short ways to put shapes in it.
struct PhysicsScene {
    static constexpr double kFrame = 1.0 / 50.0; // one fixed step of 0.02 s per frame

    TestWorld world{kFrame};
    engine::PhysicsWorld& physics = world.service<engine::PhysicsWorld>();

    engine::GameObject& object(const std::string& name, const glm::vec3& at) {
        auto& g = world.CreateGameObject(name);
        g.transform().localPosition = at;
        return g;
    }
    engine::BoxCollider& box(const std::string& name, const glm::vec3& at,
                             const glm::vec3& size = glm::vec3(1.0f)) {
        auto& b = object(name, at).AddComponent<engine::BoxCollider>();
        b.size = size;
        return b;
    }
    // A 100 x 100 slab whose top is at y = 0.
    engine::BoxCollider& Floor() { return box("Floor", {0, -0.5f, 0}, {100, 1, 100}); }
};

} // namespace hg::test
