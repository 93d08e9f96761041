// A call by name against a direct call of the same method: SendMessage on an object by the method's name,
// the call by a looked-up id, and the plain member call, in one run. Judged by `by_name_ratio` and
// `by_id_ratio` (time per call over the direct call's).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "engine/core/World.h"

#include "ThreadClock.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

class Target final : public hg::engine::Component {
public:
    // Kept out of line, as a call into another class of the game is.
    [[gnu::noinline]] void OnHit() { hits += 1; }
    std::uint64_t hits = 0;
    HG_METHODS()
};

const hg::engine::MethodTable& Target::methods() {
    static const hg::engine::MethodTable t =
        hg::engine::MethodTable::of<Target>().Add("OnHit", &Target::OnHit);
    return t;
}

void BM_CallByName(benchmark::State& state) {
    hg::engine::World world;
    auto& g = world.CreateGameObject("target");
    auto* target = &g.AddComponent<Target>();
    hg::engine::Component* asComponent = target;
    const hg::engine::MethodId id = hg::engine::internMethod("OnHit");
    constexpr int kCalls = 1000;
    double byName = 0, byId = 0, direct = 0;
    long rounds = 0;
    for (auto _ : state) {
        const auto a = hg::bench::threadSeconds();
        for (int i = 0; i < kCalls; ++i) {
            g.SendMessage("OnHit");
        }
        const auto b = hg::bench::threadSeconds();
        for (int i = 0; i < kCalls; ++i) {
            asComponent->call(id);
        }
        const auto c = hg::bench::threadSeconds();
        for (int i = 0; i < kCalls; ++i) {
            benchmark::DoNotOptimize(target);
            target->OnHit();
        }
        const auto d = hg::bench::threadSeconds();
        byName += b - a;
        byId += c - b;
        direct += d - c;
        ++rounds;
    }
    const double calls = static_cast<double>(rounds) * kCalls;
    benchmark::DoNotOptimize(target->hits);
    state.counters["by_name_ns"] = 1e9 * byName / calls;
    state.counters["by_id_ns"] = 1e9 * byId / calls;
    state.counters["direct_ns"] = 1e9 * direct / calls;
    state.counters["by_name_ratio"] = byName / direct;
    state.counters["by_id_ratio"] = byId / direct;
}
BENCHMARK(BM_CallByName)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
