/*
 * Times two physics costs on a made-up landscape: a long raycast, and a transform sync with
 * nothing moved. The layout comes from fixed arithmetic, not random numbers, so runs of one size
 * work on the same scene. Building it and stepping it once happen before the timed loops.
 */
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace hg::engine;

// A landscape's worth of physics: 256 x 256 ground 2 m apart and `n` trees, rocks and animals on it.
struct Landscape {
    World world;
    Landscape(int n) {
        world.log().SetEcho(false);
        auto& ground = world.CreateGameObject("Ground").AddComponent<HeightFieldCollider>();
        ground.cellSize = 2.0f;
        std::vector<float> h(256 * 256);
        for (int r = 0; r < 256; ++r) {
            for (int c = 0; c < 256; ++c) {
                h[r * 256 + c] = 4.0f * std::sin(c * 0.05f) * std::cos(r * 0.07f);
            }
        }
        ground.SetHeights(256, 256, std::move(h));
        for (int i = 0; i < n; ++i) {
            // Scatters things over whole metres from 0 to 499: i = 1 lands at x = 419, z = 229.
            // Both remainders repeat every 500 things, so 1000 put two on each spot and 5000 put
            // ten.
            const float x = static_cast<float>((i * 7919) % 500), z = static_cast<float>((i * 104729) % 500);
            auto& g = world.CreateGameObject("Thing");
            g.transform().localPosition = {x, 2.0f, z};
            if (i % 2) {
                g.AddComponent<BoxCollider>().size = {1, 4, 1};
            } else {
                g.AddComponent<SphereCollider>().radius = 1.0f;
            }
        }
        world.step(1);
    }
};

// A rifle shot: 300 m across the landscape, slightly downwards.
void BM_RaycastShot(benchmark::State& state) {
    Landscape land(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        // Turns one degree per shot, in radians, so the timing covers all headings and not one
        // lucky line. The slope of -0.02 drops about 6 m over 300 m, bringing the ray from height
        // 6 to about 0.
        const float a = static_cast<float>(i++ % 360) * 0.0174533f;
        RaycastHit hit;
        benchmark::DoNotOptimize(
            Physics::Raycast({250, 6, 250}, {std::cos(a), -0.02f, std::sin(a)}, hit, 300.0f));
    }
}
BENCHMARK(BM_RaycastShot)->Arg(100)->Arg(1000)->Arg(5000);

// Checking every collider's transform, as a query does first when nothing moved.
void BM_SyncUnmoved(benchmark::State& state) {
    Landscape land(static_cast<int>(state.range(0)));
    auto& physics = land.world.service<PhysicsWorld>();
    for (auto _ : state) {
        physics.syncTransforms();
    }
}
BENCHMARK(BM_SyncUnmoved)->Arg(1000)->Arg(5000);

} // namespace
