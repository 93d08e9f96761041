/*
 * Times frames on a steady clock and turns the record into printable lines. FrameDone has to
 * follow every frame, because a frame's length is the gap since the previous call; the first is
 * counted from the start mark instead. A frame that changes the scene id is also copied to the
 * list of loads. Report only reads, so it may be called more than once.
 */
#include "app/RunTimings.h"

#include <fmt/format.h>

#include <algorithm>

namespace hg::app {

namespace {
// Set on first use: if MarkProcessStart has not run, the first FrameDone sets it and the start-up
// reads as about 0 ms.
RunTimings::Clock::time_point& processStart() {
    static RunTimings::Clock::time_point t = RunTimings::Clock::now();
    return t;
}
double since(RunTimings::Clock::time_point a, RunTimings::Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}
} // namespace

void RunTimings::MarkProcessStart() {
    processStart() = Clock::now();
}

void RunTimings::FrameDone(long frame, const std::string& sceneName, int sceneId) {
    const auto now = Clock::now();
    const double seconds = since(first_ ? processStart() : last_, now);
    if (first_) {
        toFirstFrame_ = seconds;
        first_ = false;
    }
    frames_.push_back({frame, seconds, sceneName});
    // sceneId_ begins at -1, so a first scene with another id counts as a load too.
    if (sceneId != sceneId_) {
        sceneId_ = sceneId;
        loads_.push_back({frame, seconds, sceneName});
    }
    last_ = now;
}

std::vector<std::string> RunTimings::Report() const {
    std::vector<std::string> out;
    out.push_back(fmt::format("timings: start to first frame {:.1f} ms", 1e3 * toFirstFrame_));
    for (const auto& l : loads_) {
        out.push_back(fmt::format("timings: scene '{}' loaded in frame {}, which took {:.1f} ms", l.scene,
                                  l.frame, 1e3 * l.seconds));
    }
    // The first frame includes the start-up and is reported above.
    std::vector<FrameTime> rest(frames_.begin() + std::min<std::ptrdiff_t>(1, std::ssize(frames_)),
                                frames_.end());
    // Keeps the sort's middle within the list: 3 frames leave 2 here, so 2 are shown.
    const auto shown = std::min<std::size_t>(kSlowestShown, rest.size());
    std::partial_sort(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(shown), rest.end(),
                      [](const FrameTime& a, const FrameTime& b) { return a.seconds > b.seconds; });
    for (std::size_t i = 0; i < shown; ++i) {
        out.push_back(fmt::format("timings: slow frame {} ({}) took {:.1f} ms", rest[i].frame, rest[i].scene,
                                  1e3 * rest[i].seconds));
    }
    out.push_back(fmt::format("timings: {} frames", frames_.size()));
    return out;
}

} // namespace hg::app
