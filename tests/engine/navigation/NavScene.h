/*
 * Supplies the small landscape that the navigation tests walk on, with known coordinates.
 * Constructing a NavScene fills its own world through build, which is static so that a scene
 * loader can fill another world the same way. Agent and OnGround take their heights from the same
 * formula as the terrain samples, so test positions match the ground.
 */
#pragma once

#include "support/TestWorld.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HeightFieldCollider.h"

#include <cmath>
#include <string>
#include <vector>

namespace hg::test {

// A 30 x 30 m rolling ground with a thin wall across the middle (x = 15, z 7..23) and a closed pen around
// (24, 5): enough to walk around something and to aim at somewhere that cannot be reached.
struct NavScene {
    // 31 samples make 30 cells, hence the 30 m side with samples 1 m apart.
    static constexpr int kSamples = 31;
    static float GroundHeight(float x, float z) { return 0.4f * std::sin(x * 0.3f) * std::cos(z * 0.2f); }

    static void build(engine::World& w, float wallHeight = 3.0f) {
        auto& ground = w.CreateGameObject("Ground");
        std::vector<float> h;
        for (int r = 0; r < kSamples; ++r) {
            for (int c = 0; c < kSamples; ++c) {
                h.push_back(GroundHeight(static_cast<float>(c), static_cast<float>(r)));
            }
        }
        ground.AddComponent<engine::HeightFieldCollider>().SetHeights(kSamples, kSamples, std::move(h));
        ground.AddComponent<engine::NavMeshSurface>();
        // Spans y = -2 to wallHeight: with 3 the centre is 0.5 and the size 5. The ground dips no
        // lower than -0.4, so no gap opens underneath.
        box(w, "Wall", {15, wallHeight / 2 - 1, 15}, {1, wallHeight + 2, 16});
        // The pen: 5 m inside, walls 3 m high.
        box(w, "PenN", {24, 1, 8}, {6, 4, 0.6f});
        // Opposite walls are 6 m apart and the walls 6 m long, so they overlap at the corners and
        // leave no way in.
        box(w, "PenS", {24, 1, 2}, {6, 4, 0.6f});
        box(w, "PenE", {27, 1, 5}, {0.6f, 4, 6});
        box(w, "PenW", {21, 1, 5}, {0.6f, 4, 6});
    }
    static void box(engine::World& w, std::string name, glm::vec3 at, glm::vec3 size) {
        auto& g = w.CreateGameObject(std::move(name));
        g.transform().SetPosition(at);
        g.AddComponent<engine::BoxCollider>().size = size;
    }

    TestWorld world;
    NavScene() {
        engine::World::BuildScope scope(world);
        build(world);
    }
    engine::NavigationSystem& Nav() { return world.service<engine::NavigationSystem>(); }
    engine::NavMeshAgent& Agent(glm::vec3 at, std::string name = "Walker") {
        engine::World::BuildScope scope(world);
        auto& g = world.CreateGameObject(std::move(name));
        // The caller's y is replaced, so tests can pass 0.
        at.y = GroundHeight(at.x, at.z);
        g.transform().SetPosition(at);
        return g.AddComponent<engine::NavMeshAgent>();
    }
    static glm::vec3 OnGround(float x, float z) { return {x, GroundHeight(x, z), z}; }
};

} // namespace hg::test
