#include "engine/render/ViewScaleGovernor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using hg::engine::ViewScaleGovernor;

constexpr double kBudget = 1.0 / 60.0;

// Plays frames whose time the cost function gives from the frame's number and the scale it is drawn at;
// returns the scale of each frame.
struct FramesPlayed {
    ViewScaleGovernor governor{kBudget};
    long frame = 0;
    std::vector<float> scales;

    void Play(long frames, const std::function<double(long, float)>& cost) {
        for (long end = frame + frames; frame < end; ++frame) {
            const float scale = governor.Scale();
            scales.push_back(scale);
            governor.Next(cost(frame, scale), frame);
        }
    }
    long FramesBelowFull(long from, long to) const {
        return std::count_if(scales.begin() + from, scales.begin() + to, [](float s) { return s < 1.0f; });
    }
};

// Where the stretch of a smaller view costs more than it saves (the software rasteriser): drawing time does
// not fall with the scale, and a lower scale adds the stretch.
double stretchDoesNotPay(float scale, double full) {
    return full + (scale < 1.0f ? 0.004 : 0.0);
}

TEST(ViewScaleGovernor, SlowFramesOfTheMachineAloneLeaveTheViewFull) {
    FramesPlayed run;
    run.Play(600, [](long f, float scale) {
        // A frame in twenty three times as slow, and two slow frames back to back now and then.
        const bool spike = f % 20 == 0 || f % 97 == 0 || f % 97 == 1;
        return stretchDoesNotPay(scale, spike ? 0.024 : 0.008);
    });
    EXPECT_EQ(run.FramesBelowFull(0, 600), 0);
}

TEST(ViewScaleGovernor, ATryThatDoesNotPayEndsSoonAndIsNotRepeatedForLongerEachTime) {
    FramesPlayed run;
    // Overrunning from the start: the first frames are the driver's and start nothing.
    run.Play(4000, [](long, float scale) { return stretchDoesNotPay(scale, 0.020); });
    std::vector<long> tries;
    for (long f = 1; f < 4000; ++f) {
        if (run.scales[f] < 1.0f && run.scales[f - 1] >= 1.0f) {
            tries.push_back(f);
        }
    }
    ASSERT_EQ(tries.size(), 3u) << "at the warm-up's end, then after 900 and 1800 full frames";
    EXPECT_GE(tries[0], ViewScaleGovernor::kWarmFrames);
    for (long start : tries) {
        EXPECT_EQ(run.FramesBelowFull(start, start + 3 * ViewScaleGovernor::kJudgeFrames),
                  static_cast<long>(ViewScaleGovernor::kFirstLook))
            << "a try of frame " << start << " ends after its first frames";
    }
    EXPECT_GE(tries[1] - tries[0], ViewScaleGovernor::kStayFullFrames);
    EXPECT_GE(tries[2] - tries[1], 2 * ViewScaleGovernor::kStayFullFrames);
    EXPECT_LT(tries[2] - tries[1],
              2 * ViewScaleGovernor::kStayFullFrames + 3 * ViewScaleGovernor::kJudgeFrames);
}

TEST(ViewScaleGovernor, ASmallerViewThatPaysIsKeptNotBelowHalfAndGivenBackWhenTheSceneLightens) {
    FramesPlayed run;
    // The drawing's cost goes with the pixels until the scene lightens at frame 1500.
    auto cost = [](long f, float scale) { return (f < 1500 ? 0.030 : 0.006) * scale * scale + 0.001; };
    run.Play(1500, cost);
    const auto lowest = *std::min_element(run.scales.begin(), run.scales.end());
    EXPECT_GE(lowest, ViewScaleGovernor::kMinScale);
    EXPECT_EQ(run.FramesBelowFull(1200, 1500), 300) << "kept while it pays";
    EXPECT_LE(cost(1400, run.scales[1400]), kBudget) << "at a scale that holds the budget";
    run.Play(1500, cost);
    EXPECT_EQ(run.scales.back(), 1.0f) << "full again once full frames fit";
}

// The machine slow for a while: the try's frames look quicker than the slow full ones before it, but full
// frames are quicker again once it is over.
TEST(ViewScaleGovernor, ATryThatLookedQuickerOnlyBecauseTheMachineWasSlowBeforeIsNotKept) {
    FramesPlayed run;
    run.Play(600, [](long f, float scale) {
        const bool slowMachine = f >= 294 && f < 310;
        return slowMachine ? (scale < 1.0f ? 0.012 : 0.020) : stretchDoesNotPay(scale, 0.008);
    });
    EXPECT_GT(run.FramesBelowFull(294, 340), 0) << "tried";
    EXPECT_EQ(run.FramesBelowFull(340, 600), 0);
}

TEST(ViewScaleGovernor, TimesThatSayNothingOfDrawingArePassedOver) {
    FramesPlayed run;
    run.Play(300, [](long, float) { return 0.008; });
    run.Play(200, [](long f, float) { return f % 2 == 0 ? 0.0 : 5.0; }); // a load, a hidden window
    EXPECT_EQ(run.FramesBelowFull(0, 500), 0);
}

} // namespace
