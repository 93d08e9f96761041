#pragma once

#include "engine/ads/FullScreenAd.h"
#include "engine/ads/Reward.h"

namespace hg::engine {

// A video that grants its reward only when it has played to its end (OnUserEarnedReward, once); closing it
// earlier grants nothing. It plays on real time, so it runs while the game is paused.
class RewardedAd final : public FullScreenAd {
public:
    RewardedAd(AdsSdk& sdk, std::string unitId);

    bool RewardEarned() const { return earned_; }
    // Seconds played of the video's length.
    float Watched() const { return watched_; }
    float length() const { return length_; }

    Event<Reward> onUserEarnedReward;

private:
    std::string title() const override;
    bool Rewarded() const override { return true; }
    void opened() override;
    void tick(float realDt) override;
    void Refresh();

    float length_ = 5;
    float watched_ = 0;
    bool earned_ = false;
};

} // namespace hg::engine
