// The menu's icons at start-up: all of them drawn, against all of them read back from a warm cache folder.
#include "content/ui/Icons.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

void BM_IconsDrawn(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(hg::content::drawIcons());
    }
}
BENCHMARK(BM_IconsDrawn)->Unit(benchmark::kMillisecond);

void BM_IconsFromCache(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("hg-icons-bench-" + std::to_string(::getpid()));
    hg::content::loadIcons(folder); // draws them once and keeps them
    for (auto _ : state) {
        benchmark::DoNotOptimize(hg::content::loadIcons(folder));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_IconsFromCache)->Unit(benchmark::kMillisecond);

} // namespace
