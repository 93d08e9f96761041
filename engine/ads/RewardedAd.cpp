/*
 * Plays the simulated video: opened resets the progress, tick adds real time until the length is
 * reached and the reward is granted, and Refresh writes the progress to the overlay.
 */
#include "engine/ads/RewardedAd.h"

#include "engine/ads/AdsSdk.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace hg::engine {

RewardedAd::RewardedAd(AdsSdk& sdk, std::string unitId)
    : FullScreenAd(sdk, AdFormat::Rewarded, std::move(unitId)) {}

std::string RewardedAd::title() const {
    return "Sample rewarded video";
}

void RewardedAd::opened() {
    // Fixed for this showing, whatever happens to the setting later; with a length of 0 the first
    // tick earns the reward.
    length_ = std::max(sdk_.settings.rewardedLength, 0.0f);
    watched_ = 0;
    earned_ = false;
    Refresh();
}

void RewardedAd::tick(float realDt) {
    if (state_ != State::Showing || earned_) {
        return;
    }
    watched_ = std::min(watched_ + realDt, length_);
    if (watched_ + 1e-4f >= length_) {
        watched_ = length_;
        // Set before the event; tick returns early from then on, so the reward comes once a
        // showing.
        earned_ = true;
        sdk_.world().log().Write(fmt::format("Reward earned: {}", unitId_));
        onUserEarnedReward.Invoke(Reward{});
    }
    Refresh();
}

void RewardedAd::Refresh() {
    if (auto* bar = overlay_.ProgressBar()) {
        bar->SetFillAmount(length_ > 0 ? watched_ / length_ : 1.0f);
    }
    if (auto* t = overlay_.Countdown()) {
        // The count rounds up: 1.2 s into a 5 s video it says 4. The small subtraction keeps a
        // rounding error just above 3 from showing as 4.
        t->text = earned_ ? std::string("Reward earned - close the video")
                          : fmt::format("Reward in {} s - closing now loses it",
                                        static_cast<int>(std::ceil(length_ - watched_ - 1e-4f)));
    }
}

} // namespace hg::engine
