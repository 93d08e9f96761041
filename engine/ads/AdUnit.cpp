/*
 * Guards the load cycle of one ad unit: a permitted request moves it to Loading and goes to the
 * SDK, whose later answer settles it as Loaded or Failed.
 */
#include "engine/ads/AdUnit.h"

#include "engine/ads/AdsSdk.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace hg::engine {

AdUnit::AdUnit(AdsSdk& sdk, AdFormat format, std::string unitId)
    : sdk_(sdk), format_(format), unitId_(std::move(unitId)) {}

void AdUnit::LoadAd(const AdRequest& request) {
    // A unit that is Loaded, Failed or Closed may load again.
    if (state_ == State::Loading || state_ == State::Destroyed || state_ == State::Showing) {
        return;
    }
    if (!sdk_.Initialized()) {
        // Before initialisation the consent is not known: no request leaves the device.
        sdk_.world().log().Write(
            fmt::format("Ads SDK: load of {} refused: the SDK is not initialised", unitId_));
        return;
    }
    state_ = State::Loading;
    sdk_.RequestLoad(*this, request);
}

void AdUnit::LoadFinished(bool filled) {
    if (state_ != State::Loading) {
        return;
    }
    if (filled) {
        // The state is set before the event, so that a listener can show the ad at once.
        state_ = State::Loaded;
        onAdLoaded.Invoke();
    } else {
        state_ = State::Failed;
        onAdFailedToLoad.Invoke("No fill");
    }
}

} // namespace hg::engine
