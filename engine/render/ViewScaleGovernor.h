#pragma once

#include <cstddef>
#include <vector>

namespace hg::engine {

// Chooses the share of the screen's width and height the 3D view is drawn at, from how long the last
// frames took, to hold a frame budget. A smaller view is stretched over the screen, a pass that on some
// rasterisers costs more than the smaller view saves; so it is tried only when frames overrun for a while,
// kept only when it is measured quicker than full frames before and after the try, and after each try
// that does not pay the view stays full for twice as long before the next.
class ViewScaleGovernor {
public:
    static constexpr float kMinScale = 0.5f;
    // Frames either side of a step down from full that judge whether it pays; a try whose first few are
    // no quicker than full ends after those.
    static constexpr std::size_t kJudgeFrames = 10;
    static constexpr std::size_t kFirstLook = 3;
    // How long the view stays full after the first try that did not pay; doubled after each further one.
    static constexpr long kStayFullFrames = 900;
    static constexpr int kMostDoublings = 4;
    // The first frames' times are those of the driver compiling its shaders.
    static constexpr long kWarmFrames = 120;

    explicit ViewScaleGovernor(double budgetSeconds);

    // The scale for the next frame, told how long the last one took (seconds) and the frame's number. A
    // time of zero or over a second (a load, a hidden window) says nothing of drawing and is passed over.
    float Next(double took, long frame);
    float Scale() const { return scale_; }

private:
    // Full, or a try of a smaller view, then full frames again to judge it by, or a smaller view kept.
    enum class Phase { Full, Trying, Checking, Scaled };
    void StepDown(double took);
    // Back to full after a try that did not pay, for longer after each.
    void GiveUp(long frame);

    double budget_;
    Phase phase_ = Phase::Full;
    float scale_ = 1.0f;
    float triedScale_ = 1.0f;
    double smoothed_ = 0;
    int calmFrames_ = 0;
    std::vector<double> fullTimes_, scaledTimes_, afterTimes_;
    long stayFullUntil_ = 0;
    int failedTries_ = 0;
};

} // namespace hg::engine
