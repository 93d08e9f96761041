#include "engine/render/ViewScaleGovernor.h"

#include <algorithm>

namespace hg::engine {

namespace {
double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}
} // namespace

ViewScaleGovernor::ViewScaleGovernor(double budgetSeconds) : budget_(std::max(1e-3, budgetSeconds)) {}

float ViewScaleGovernor::Next(double took, long frame) {
    if (took <= 0 || took > 1.0) {
        return scale_;
    }
    smoothed_ = smoothed_ <= 0 ? took : 0.7 * smoothed_ + 0.3 * took;
    switch (phase_) {
    case Phase::Full:
        if (fullTimes_.size() == kJudgeFrames) {
            fullTimes_.erase(fullTimes_.begin());
        }
        fullTimes_.push_back(took);
        // Only an overrun of most of the last frames starts a try: a few slow frames are the machine, not
        // the scene, and the try's own frames would be slower still where the stretch does not pay.
        if (frame >= stayFullUntil_ && frame >= kWarmFrames && fullTimes_.size() == kJudgeFrames &&
            median(fullTimes_) > 0.9 * budget_) {
            phase_ = Phase::Trying;
            scaledTimes_.clear();
            StepDown(took);
        }
        break;
    case Phase::Trying:
        scaledTimes_.push_back(took);
        // A try whose first frames are no quicker at all ends there: its frames are the slowest of all.
        if (scaledTimes_.size() == kFirstLook && median(scaledTimes_) >= median(fullTimes_)) {
            GiveUp(frame);
        } else if (scaledTimes_.size() == kJudgeFrames) {
            // Set against full frames after the try as well as before it: had the machine been slow for a
            // while before, the try would look quicker than it is.
            phase_ = Phase::Checking;
            triedScale_ = scale_;
            scale_ = 1.0f;
            afterTimes_.clear();
        } else if (took > 0.9 * budget_) {
            StepDown(took);
        }
        break;
    case Phase::Checking:
        afterTimes_.push_back(took);
        if (afterTimes_.size() == kJudgeFrames) {
            if (median(scaledTimes_) < 0.95 * std::min(median(fullTimes_), median(afterTimes_))) {
                phase_ = Phase::Scaled;
                scale_ = triedScale_;
                calmFrames_ = 0;
                failedTries_ = 0;
            } else {
                GiveUp(frame);
            }
        }
        break;
    case Phase::Scaled:
        // The drawing's cost goes with the pixels, the square of the scale: step down at once when a frame
        // runs near the budget, and back up only after a calm while, so that the view does not pump.
        if (took > 0.9 * budget_ || smoothed_ > 0.8 * budget_) {
            calmFrames_ = 0;
            StepDown(took);
        } else if (smoothed_ < 0.55 * budget_ && ++calmFrames_ >= 30) {
            scale_ = std::min(1.0f, scale_ + 0.05f);
            calmFrames_ = 0;
            if (scale_ >= 1.0f) {
                phase_ = Phase::Full;
                fullTimes_.clear();
            }
        }
        break;
    }
    return scale_;
}

void ViewScaleGovernor::StepDown(double took) {
    scale_ = std::max(kMinScale, scale_ - (took > budget_ ? 0.1f : 0.05f));
}

void ViewScaleGovernor::GiveUp(long frame) {
    phase_ = Phase::Full;
    scale_ = 1.0f;
    fullTimes_.clear();
    stayFullUntil_ = frame + (kStayFullFrames << std::min(failedTries_, kMostDoublings));
    ++failedTries_;
}

} // namespace hg::engine
