// One stage played headless by the bot, start to finish, on the game's own level scenes: how many times
// faster than real time it runs, and the game-logic and physics time per frame of its busiest wave (the one
// with the most predators alive at once). Logic is everything in a frame but the physics step, the bot's
// turn included.
#include "PhysicsTimer.h"
#include "app/GameApp.h"
#include "content/BuildList.h"
#include "engine/core/Service.h"
#include "engine/core/World.h"
#include "game/animals/PredatorAnimal.h"
#include "game/level/LevelManager2.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>

namespace {

using Clock = std::chrono::steady_clock;

void BM_HeadlessStage(benchmark::State& state) {
    const std::string scene = "Level" + std::to_string(state.range(0));
    bool present = false;
    for (const auto& e : hg::content::buildList("main")) {
        present = present || e.name == scene;
    }
    if (!present) {
        state.SkipWithError("the level scenes are not in the main build yet");
        return;
    }
    const auto prefs = std::filesystem::temp_directory_path() / "hg-stage-bench-prefs.json";
    double gameSeconds = 0, wallSeconds = 0, busiestLogic = 0, busiestPhysics = 0;
    long busiestFrames = 0;
    for (auto _ : state) {
        std::filesystem::remove(prefs);
        hg::app::AppOptions o;
        o.headless = true;
        o.autoplay = true;
        o.scene = scene;
        o.stage = 1;
        o.prefsPath = prefs.string();
        hg::app::GameApp app(o);
        app.world().log().SetEcho(false);
        hg::bench::PhysicsTimer physics;
        physics.Install(app.world());
        // Per wave of the level flow: frames, logic and physics seconds, the most predators alive at once.
        struct Wave {
            long frames = 0;
            double logic = 0, physics = 0;
            int predators = 0;
        };
        std::map<int, Wave> waves;
        auto last = Clock::now();
        double physicsBefore = 0;
        app.afterEachFrame = [&](hg::engine::World& w) {
            const auto now = Clock::now();
            const double frame = std::chrono::duration<double>(now - last).count();
            const double phys = physics.seconds - physicsBefore;
            int alive = 0;
            for (auto* p : w.FindObjectsOfType<hg::game::PredatorAnimal>()) {
                alive += p->dead() ? 0 : 1;
            }
            auto* flow = w.FindObjectOfType<hg::game::LevelManager2>();
            Wave& cur = waves[flow ? flow->currWave : 0];
            cur.predators = std::max(cur.predators, alive);
            ++cur.frames;
            cur.logic += frame - phys;
            cur.physics += phys;
            physicsBefore = physics.seconds;
            last = Clock::now();
        };
        const auto start = Clock::now();
        const int code = app.run();
        wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        gameSeconds += app.world().time().time;
        if (code != 0) {
            state.SkipWithError(("the bot did not clear the stage: " + app.Summary()).c_str());
            return;
        }
        const Wave* busiest = nullptr;
        for (const auto& [n, wv] : waves) {
            if (!busiest || wv.predators > busiest->predators) {
                busiest = &wv;
            }
        }
        if (busiest && busiest->frames > 0) {
            busiestLogic += busiest->logic / static_cast<double>(busiest->frames);
            busiestPhysics += busiest->physics / static_cast<double>(busiest->frames);
            ++busiestFrames;
        }
    }
    state.counters["x_real_time"] = gameSeconds / wallSeconds;
    if (busiestFrames > 0) {
        state.counters["busiest_logic_us_per_frame"] =
            1e6 * busiestLogic / static_cast<double>(busiestFrames);
        state.counters["busiest_physics_us_per_frame"] =
            1e6 * busiestPhysics / static_cast<double>(busiestFrames);
    }
    std::filesystem::remove(prefs);
}

BENCHMARK(BM_HeadlessStage)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
