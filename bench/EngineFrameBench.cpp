// One engine frame over 10,000 components against the plain way of doing the same work: a loop of virtual
// calls over the same objects. The components are a mix the game has (most only Update, some LateUpdate or
// FixedUpdate as well, some no per-frame hook at all), and the plain loop calls exactly the hooks each
// overrides. Judged by `ratio` (engine time over plain time, per frame).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include "ThreadClock.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kComponents = 10'000;

std::uint64_t gWork = 0;

class Ticker : public hg::engine::Component {
public:
    void Update() override { gWork += 1; }
};
class Follower final : public Ticker {
public:
    void LateUpdate() override { gWork += 2; }
};
class Mover final : public Ticker {
public:
    void FixedUpdate() override { gWork += 3; }
};
class Holder final : public hg::engine::Component {}; // data only, as many of the game's are

// What the plain loop calls for each object: the hooks its class overrides.
struct Plain {
    hg::engine::Component* c;
    bool fixed, update, late;
};

void BM_EngineFrame(benchmark::State& state) {
    hg::engine::World world;
    world.time().fixedDeltaTime = 1.0f / 60.0f; // one fixed step a frame
    std::vector<Plain> plain;
    for (int i = 0; i < kComponents; ++i) {
        auto& g = world.CreateGameObject("o");
        switch (i % 8) {
        case 0:
            plain.push_back({&g.AddComponent<Follower>(), false, true, true});
            break;
        case 1:
            plain.push_back({&g.AddComponent<Mover>(), true, true, false});
            break;
        case 2:
            plain.push_back({&g.AddComponent<Holder>(), false, false, false});
            break;
        default:
            plain.push_back({&g.AddComponent<Ticker>(), false, true, false});
            break;
        }
    }
    world.step(3); // everything started
    double engineSeconds = 0, plainSeconds = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto a = hg::bench::threadSeconds();
        world.RunFrame();
        const auto b = hg::bench::threadSeconds();
        for (const Plain& p : plain) {
            if (p.fixed) {
                p.c->FixedUpdate();
            }
            if (p.update) {
                p.c->Update();
            }
            if (p.late) {
                p.c->LateUpdate();
            }
        }
        benchmark::ClobberMemory();
        const auto c = hg::bench::threadSeconds();
        engineSeconds += b - a;
        plainSeconds += c - b;
        ++frames;
    }
    benchmark::DoNotOptimize(gWork);
    state.counters["engine_ns_per_component"] =
        1e9 * engineSeconds / static_cast<double>(frames * kComponents);
    state.counters["plain_ns_per_component"] = 1e9 * plainSeconds / static_cast<double>(frames * kComponents);
    state.counters["ratio"] = engineSeconds / plainSeconds;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
