// Frame time at 1280x720 on the software rasteriser for a stage played by the bot: median and 99th
// percentile of the frames of its busiest wave (the most predators alive at once), and the share of such a
// frame spent in game logic, physics and drawing (the scene and the UI together; the UI's quads are
// counted), over a sample of the frames. Run with LP_NUM_THREADS=2 to see a two-core machine. The drawing's
// processor time summed over the rasteriser's threads (draw_cpu_ms) does not depend on what else the machine
// is running, so it compares builds on a busy machine where the frame times do not.
#include "PhysicsTimer.h"
#include "app/GameApp.h"
#include "engine/core/World.h"
#include "engine/platform/EglContext.h"
#include "engine/platform/GlRenderer.h"
#include "engine/render/Screen.h"
#include "game/animals/PredatorAnimal.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Processor time of the whole process, every thread counted.
double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void BM_BusiestWaveFrame(benchmark::State& state) {
    constexpr int kWidth = 1280, kHeight = 720;
    constexpr long kSampleEvery = 8;
    hg::engine::EglContext context;
    if (!context.create(kWidth, kHeight)) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    hg::engine::Screen::setSize(kWidth, kHeight);
    const auto prefs = std::filesystem::temp_directory_path() / "hg-frame-bench-prefs.json";
    for (auto _ : state) {
        std::filesystem::remove(prefs);
        hg::app::AppOptions o;
        o.headless = true;
        o.autoplay = true;
        o.scene = "Level" + std::to_string(state.range(0));
        o.stage = 1;
        o.prefsPath = prefs.string();
        hg::app::GameApp app(o);
        app.world().log().setEcho(false);
        hg::bench::PhysicsTimer physics;
        physics.install(app.world());
        hg::engine::GlRenderer renderer;
        if (!renderer.init()) {
            state.SkipWithError("the renderer did not start");
            return;
        }
        struct Frame {
            double logic, physics, draw, drawCpu;
        };
        std::vector<Frame> busiest;
        int most = 0, uiQuads = 0, triangles = 0, drawCalls = 0;
        double physicsBefore = 0;
        auto last = Clock::now();
        long frameNo = 0;
        app.afterEachFrame = [&](hg::engine::World& w) {
            // Every eighth frame is drawn and measured: a sample, so that a whole stage draws in minutes.
            if (++frameNo % kSampleEvery != 0) {
                physicsBefore = physics.seconds;
                last = Clock::now();
                return;
            }
            const auto drawStart = Clock::now();
            const double cpuStart = processSeconds();
            context.bindFramebuffer();
            renderer.render(w, kWidth, kHeight);
            glFinish();
            const double drawCpu = processSeconds() - cpuStart;
            const auto drawEnd = Clock::now();
            int alive = 0;
            for (auto* p : w.FindObjectsOfType<hg::game::PredatorAnimal>()) {
                alive += p->dead() ? 0 : 1;
            }
            const double phys = physics.seconds - physicsBefore;
            const Frame f{seconds(last, drawStart) - phys, phys, seconds(drawStart, drawEnd), drawCpu};
            if (alive > most) {
                most = alive;
                busiest.clear();
            }
            if (alive == most) {
                busiest.push_back(f);
                uiQuads = renderer.stats().uiQuads;
                triangles = std::max(triangles, renderer.stats().triangles);
                drawCalls = std::max(drawCalls, renderer.stats().drawCalls);
            }
            physicsBefore = physics.seconds;
            last = Clock::now();
        };
        app.run();
        if (busiest.empty()) {
            state.SkipWithError("no frames");
            return;
        }
        std::vector<double> totals, drawCpu;
        Frame sum{0, 0, 0, 0};
        for (const Frame& f : busiest) {
            totals.push_back(f.logic + f.physics + f.draw);
            drawCpu.push_back(f.drawCpu);
            sum.logic += f.logic;
            sum.physics += f.physics;
            sum.draw += f.draw;
        }
        std::sort(totals.begin(), totals.end());
        std::sort(drawCpu.begin(), drawCpu.end());
        const double all = sum.logic + sum.physics + sum.draw;
        state.counters["median_ms"] = 1e3 * totals[totals.size() / 2];
        state.counters["p99_ms"] = 1e3 * totals[std::min(totals.size() - 1, totals.size() * 99 / 100)];
        state.counters["draw_cpu_ms"] = 1e3 * drawCpu[drawCpu.size() / 2];
        state.counters["logic_share"] = sum.logic / all;
        state.counters["physics_share"] = sum.physics / all;
        state.counters["draw_share"] = sum.draw / all;
        state.counters["triangles"] = triangles;
        state.counters["draw_calls"] = drawCalls;
        state.counters["ui_quads"] = uiQuads;
        state.counters["predators"] = most;
    }
    std::filesystem::remove(prefs);
}

BENCHMARK(BM_BusiestWaveFrame)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
