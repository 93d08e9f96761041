/*
 * Pins llvmpipe's worker threads to cores, one each, and reads the pinning back. The workers are
 * found by name under /proc/self/task, and the number in that name, not the order of the listing,
 * decides which core a worker gets. PinOnePerCore() needs a current GL context, since it asks GL
 * for the renderer's name before touching any thread.
 */
#include "engine/platform/RasteriserThreads.h"

#include "engine/core/Log.h"

#include <epoxy/gl.h>
#include <fmt/ranges.h>
#include <sched.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>

namespace hg::engine {

namespace {

constexpr std::string_view kThreadName = "llvmpipe-";

// The rasteriser's threads of this process: (thread number, thread id).
std::vector<std::pair<int, int>> rasteriserThreads() {
    // A worker named "llvmpipe-3" yields number 3, paired with the id that names its task
    // directory. A thread that ends during the scan leaves an empty name and is skipped.
    std::vector<std::pair<int, int>> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream comm(e.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind(kThreadName, 0) != 0) {
            continue;
        }
        try {
            out.emplace_back(std::stoi(name.substr(kThreadName.size())),
                             std::stoi(e.path().filename().string()));
        } catch (const std::exception&) {
            // Not one of the numbered workers.
        }
    }
    return out;
}

// Reads the calling thread's own mask (pid 0), lowest core first. A failed call gives an empty
// list, which makes Placement() refuse and leaves the threads alone.
std::vector<int> allowedCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> out;
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        return out;
    }
    for (int c = 0; c < CPU_SETSIZE; ++c) {
        if (CPU_ISSET(c, &set)) {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

std::vector<int> RasteriserThreads::Placement(int threads, const std::vector<int>& cores) {
    // Two threads on cores {1, 3, 5} get {1, 3}; three threads on {0, 2} get nothing.
    if (threads <= 0 || threads > static_cast<int>(cores.size())) {
        return {};
    }
    return {cores.begin(), cores.begin() + threads};
}

int RasteriserThreads::PinOnePerCore() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer || std::string_view(renderer).find("llvmpipe") == std::string_view::npos) {
        return 0;
    }
    const auto threads = rasteriserThreads();
    // Placement is indexed by thread number, so count is the highest number plus one: workers 0
    // and 2 alone still need three entries.
    int count = 0;
    for (const auto& [number, tid] : threads) {
        count = std::max(count, number + 1);
    }
    const std::vector<int> cores = allowedCores();
    const std::vector<int> placement = Placement(count, cores);
    if (placement.empty()) {
        Debug::Log(fmt::format("Renderer: {} rasteriser threads on {} cores, left to share them", count,
                               cores.size()));
        return 0;
    }
    int pinned = 0;
    for (const auto& [number, tid] : threads) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(placement[static_cast<std::size_t>(number)], &one);
        pinned += sched_setaffinity(tid, sizeof one, &one) == 0 ? 1 : 0;
    }
    Debug::Log(fmt::format("Renderer: {} rasteriser threads, one on each of cores {}", pinned,
                           fmt::join(placement, ",")));
    return pinned;
}

std::vector<int> RasteriserThreads::Cores() {
    std::vector<int> out;
    for (const auto& [number, tid] : rasteriserThreads()) {
        cpu_set_t set;
        CPU_ZERO(&set);
        // The upper limit keeps an odd thread name from growing the result without bound.
        if (number < 0 || number > 1024 || sched_getaffinity(tid, sizeof set, &set) != 0) {
            continue;
        }
        if (static_cast<int>(out.size()) <= number) {
            out.resize(static_cast<std::size_t>(number) + 1, -1);
        }
        // -1 means no core seen yet and -2 more than one. A mask of {2} ends as 2; {2, 5} goes 2,
        // then -2, and is reported as -1.
        int only = -1;
        for (int c = 0; c < CPU_SETSIZE; ++c) {
            if (CPU_ISSET(c, &set)) {
                only = only == -1 ? c : -2;
            }
        }
        out[static_cast<std::size_t>(number)] = only >= 0 ? only : -1;
    }
    return out;
}

} // namespace hg::engine
