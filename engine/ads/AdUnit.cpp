#include "engine/ads/AdUnit.h"

#include "engine/ads/AdsSdk.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace hg::engine {

AdUnit::AdUnit(AdsSdk& sdk, AdFormat format, std::string unitId)
    : sdk_(sdk), format_(format), unitId_(std::move(unitId)) {}

void AdUnit::LoadAd(const AdRequest& request) {
    if (state_ == State::Loading || state_ == State::Destroyed || state_ == State::Showing) {
        return;
    }
    if (!sdk_.initialized()) {
        // Before initialisation the consent is not known: no request leaves the device.
        sdk_.world().log().write(
            fmt::format("Ads SDK: load of {} refused: the SDK is not initialised", unitId_));
        return;
    }
    state_ = State::Loading;
    sdk_.requestLoad(*this, request);
}

void AdUnit::loadFinished(bool filled) {
    if (state_ != State::Loading) {
        return;
    }
    if (filled) {
        state_ = State::Loaded;
        OnAdLoaded.Invoke();
    } else {
        state_ = State::Failed;
        OnAdFailedToLoad.Invoke("No fill");
    }
}

} // namespace hg::engine
