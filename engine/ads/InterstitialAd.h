#pragma once

#include "engine/ads/FullScreenAd.h"

namespace hg::engine {

// A full-screen ad between screens; the player may close it at once.
class InterstitialAd final : public FullScreenAd {
public:
    InterstitialAd(AdsSdk& sdk, std::string unitId);

private:
    std::string title() const override;
};

} // namespace hg::engine
