#include "engine/ads/AdUnit.h"

#include "engine/ads/AdsSdk.h"

namespace hg::engine {

AdUnit::AdUnit(AdsSdk& sdk, AdFormat format, std::string unitId)
    : sdk_(sdk), format_(format), unitId_(std::move(unitId)) {}

void AdUnit::LoadAd(const AdRequest& request) {
    if (state_ == State::Loading || state_ == State::Destroyed || state_ == State::Showing) {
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
