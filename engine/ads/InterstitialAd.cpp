/*
 * Supplies the format and the title of an interstitial; showing and closing come from
 * FullScreenAd.
 */
#include "engine/ads/InterstitialAd.h"

namespace hg::engine {

InterstitialAd::InterstitialAd(AdsSdk& sdk, std::string unitId)
    : FullScreenAd(sdk, AdFormat::Interstitial, std::move(unitId)) {}

std::string InterstitialAd::title() const {
    return "Sample interstitial ad";
}

} // namespace hg::engine
