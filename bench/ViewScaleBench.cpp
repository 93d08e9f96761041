// What the 3D view's scale buys: one busy frame of a stage (the bot playing, predators about) drawn again
// and again at full resolution and at lower view scales, to the last pixel. Judged by `ratio_<scale>`, the
// time at that scale over the time at full resolution in the same run.
#include "app/GameApp.h"
#include "engine/core/World.h"
#include "engine/platform/EglContext.h"
#include "engine/platform/GlRenderer.h"
#include "engine/render/Screen.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void BM_ViewScale(benchmark::State& state) {
    constexpr int kWidth = 1280, kHeight = 720, kDraws = 40;
    hg::engine::EglContext context;
    if (!context.Create(kWidth, kHeight)) {
        state.SkipWithError("no offscreen OpenGL context");
        return;
    }
    hg::engine::Screen::SetSize(kWidth, kHeight);
    const auto prefs = std::filesystem::temp_directory_path() / "hg-view-scale-bench-prefs.json";
    for (auto _ : state) {
        std::filesystem::remove(prefs);
        hg::app::AppOptions o;
        o.headless = true;
        o.autoplay = true;
        o.scene = "Level1";
        o.stage = 1;
        o.prefsPath = prefs.string();
        hg::app::GameApp app(o);
        app.world().log().SetEcho(false);
        hg::engine::GlRenderer renderer;
        if (!renderer.Init()) {
            state.SkipWithError("the renderer did not start");
            return;
        }
        const float scales[] = {1.0f, 0.75f, 0.5f};
        double ms[3] = {0, 0, 0};
        app.afterEachFrame = [&](hg::engine::World& w) {
            if (w.time().frameCount != 2400) {
                return;
            }
            // Each scale in a block of its own, after a few draws that settle the rasteriser's caches.
            for (int i = 0; i < 3; ++i) {
                renderer.SetViewScale(scales[i]);
                for (int warm = 0; warm < 5; ++warm) {
                    context.BindFramebuffer();
                    renderer.render(w, kWidth, kHeight);
                    glFinish();
                }
                for (int round = 0; round < kDraws; ++round) {
                    context.BindFramebuffer();
                    const auto a = std::chrono::steady_clock::now();
                    renderer.render(w, kWidth, kHeight);
                    glFinish();
                    ms[i] +=
                        1e3 * std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
                }
            }
            w.quit();
        };
        app.run();
        state.counters["full_ms"] = ms[0] / kDraws;
        state.counters["ms_0.75"] = ms[1] / kDraws;
        state.counters["ms_0.5"] = ms[2] / kDraws;
        state.counters["ratio_0.75"] = ms[1] / ms[0];
        state.counters["ratio_0.5"] = ms[2] / ms[0];
    }
    std::filesystem::remove(prefs);
}
BENCHMARK(BM_ViewScale)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
