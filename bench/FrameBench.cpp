// Frame time at 1280x720 on the software rasteriser for a stage played by the bot: every frame of its
// busiest wave (the one with the most predators alive at once) drawn, through the scope and not, with the
// 3D view's scale chosen to hold 60 frames a second, against the plain way in the same run: the same frames
// drawn at full resolution. The run is repeatable to the bit, so a first pass without drawing finds the
// wave and both drawn passes play the very same frames. Run with `taskset -c 0,1` and LP_NUM_THREADS=2 to
// see a two-core machine. A frame is the game's logic and physics plus the drawing, to the last pixel
// (glFinish), in wall time.
#include "app/GameApp.h"
#include "engine/core/World.h"
#include "engine/platform/EglContext.h"
#include "engine/platform/GlRenderer.h"
#include "engine/render/Screen.h"
#include "game/animals/PredatorAnimal.h"
#include "game/level/LevelManager2.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1280, kHeight = 720;

hg::app::AppOptions stageRun(int level, const std::filesystem::path& prefs) {
    std::filesystem::remove(prefs);
    hg::app::AppOptions o;
    o.headless = true;
    o.autoplay = true;
    o.scene = "Level" + std::to_string(level);
    o.stage = 1;
    o.prefsPath = prefs.string();
    return o;
}

// The frames of the wave with the most predators alive at once, from a run that draws nothing.
std::pair<long, long> busiestWave(int level, const std::filesystem::path& prefs) {
    hg::app::GameApp app(stageRun(level, prefs));
    app.world().log().SetEcho(false);
    struct Wave {
        long first = -1, last = -1;
        int predators = 0;
    };
    std::map<int, Wave> waves;
    app.afterEachFrame = [&](hg::engine::World& w) {
        auto* flow = w.FindObjectOfType<hg::game::LevelManager2>();
        Wave& wave = waves[flow ? flow->currWave : 0];
        const long frame = w.time().frameCount;
        wave.first = wave.first < 0 ? frame : wave.first;
        wave.last = frame;
        int alive = 0;
        for (auto* p : w.FindObjectsOfType<hg::game::PredatorAnimal>()) {
            alive += p->dead() ? 0 : 1;
        }
        wave.predators = std::max(wave.predators, alive);
    };
    app.run();
    const Wave* best = nullptr;
    for (const auto& [n, wave] : waves) {
        if (!best || wave.predators > best->predators) {
            best = &wave;
        }
    }
    return best ? std::pair{best->first, best->last} : std::pair{0L, -1L};
}

struct Frames {
    std::vector<double> all, scoped, open; // milliseconds
    double scaleSum = 0;
    float lowestScale = 1.0f;
    int drawCalls = 0, uiQuads = 0;
};

// Plays the stage again and draws every frame in [first, last] with the renderer as set up.
Frames drawWave(int level, const std::filesystem::path& prefs, std::pair<long, long> wave,
                hg::engine::EglContext& context, bool adaptive) {
    hg::app::GameApp app(stageRun(level, prefs));
    app.world().log().SetEcho(false);
    hg::engine::GlRenderer renderer;
    Frames out;
    if (!renderer.Init()) {
        return out;
    }
    if (adaptive) {
        renderer.SetAdaptiveViewScale(1.0 / 60.0);
    }
    auto frameStart = Clock::now();
    app.afterEachFrame = [&](hg::engine::World& w) {
        const long frame = w.time().frameCount;
        if (frame >= wave.first && frame <= wave.second) {
            context.BindFramebuffer();
            renderer.render(w, kWidth, kHeight);
            glFinish();
            const double ms = 1e3 * std::chrono::duration<double>(Clock::now() - frameStart).count();
            auto* hands = w.FindObjectOfType<hg::kit::GunHandler>();
            const hg::kit::Gun* gun = hands ? hands->currentGun.get() : nullptr;
            out.all.push_back(ms);
            (gun && gun->zooming ? out.scoped : out.open).push_back(ms);
            out.scaleSum += renderer.ViewScale();
            out.lowestScale = std::min(out.lowestScale, renderer.ViewScale());
            out.drawCalls = std::max(out.drawCalls, renderer.stats().drawCalls);
            out.uiQuads = std::max(out.uiQuads, renderer.stats().uiQuads);
        }
        frameStart = Clock::now();
    };
    app.run();
    return out;
}

double percentile(std::vector<double> v, int p) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * static_cast<std::size_t>(p) / 100)];
}

void BM_BusiestWaveFrame(benchmark::State& state) {
    hg::engine::EglContext context;
    if (!context.Create(kWidth, kHeight)) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    hg::engine::Screen::SetSize(kWidth, kHeight);
    const int level = static_cast<int>(state.range(0));
    const auto prefs = std::filesystem::temp_directory_path() / "hg-frame-bench-prefs.json";
    for (auto _ : state) {
        const auto wave = busiestWave(level, prefs);
        if (wave.second - wave.first + 1 < 600) {
            state.SkipWithError("the busiest wave is shorter than 600 frames");
            return;
        }
        const Frames plain = drawWave(level, prefs, wave, context, false);
        const Frames held = drawWave(level, prefs, wave, context, true);
        if (held.all.empty() || plain.all.size() != held.all.size()) {
            state.SkipWithError("the drawn passes did not play the same frames");
            return;
        }
        state.counters["frames"] = static_cast<double>(held.all.size());
        state.counters["scoped_frames"] = static_cast<double>(held.scoped.size());
        state.counters["median_ms"] = percentile(held.all, 50);
        state.counters["p99_ms"] = percentile(held.all, 99);
        state.counters["scoped_median_ms"] = percentile(held.scoped, 50);
        state.counters["scoped_p99_ms"] = percentile(held.scoped, 99);
        state.counters["open_median_ms"] = percentile(held.open, 50);
        state.counters["open_p99_ms"] = percentile(held.open, 99);
        state.counters["mean_view_scale"] = held.scaleSum / static_cast<double>(held.all.size());
        state.counters["lowest_view_scale"] = held.lowestScale;
        state.counters["full_median_ms"] = percentile(plain.all, 50);
        state.counters["full_p99_ms"] = percentile(plain.all, 99);
        state.counters["full_scoped_p99_ms"] = percentile(plain.scoped, 99);
        state.counters["full_open_p99_ms"] = percentile(plain.open, 99);
        // The plain way's p99 over this one's: above 1 is a gain.
        state.counters["p99_ratio"] = percentile(plain.all, 99) / percentile(held.all, 99);
        state.counters["draw_calls"] = held.drawCalls;
        state.counters["ui_quads"] = held.uiQuads;
    }
    std::filesystem::remove(prefs);
}

BENCHMARK(BM_BusiestWaveFrame)->DenseRange(1, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
