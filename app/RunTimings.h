#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace hg::app {

// What --timings prints, in wall time: from the start of the process to its first drawn frame, each scene
// load (the frame that built the scene), and the slowest frames of the run.
class RunTimings {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kSlowestShown = 5;

    // The moment the process started, as near as the program can see it: taken when main begins.
    static void MarkProcessStart();

    // After each frame (drawn or stepped); `sceneName` and `sceneId` are the active scene's after it.
    void FrameDone(long frame, const std::string& sceneName, int sceneId);
    // The lines to print.
    std::vector<std::string> Report() const;

private:
    struct FrameTime {
        long frame;
        double seconds;
        std::string scene;
    };
    Clock::time_point last_{};
    bool first_ = true;
    double toFirstFrame_ = 0;
    int sceneId_ = -1;
    std::vector<FrameTime> loads_;
    std::vector<FrameTime> frames_;
};

} // namespace hg::app
