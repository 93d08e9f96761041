#include "engine/ads/BannerView.h"

#include "engine/ads/AdsSdk.h"

namespace hg::engine {

BannerView::BannerView(AdsSdk& sdk, std::string unitId, AdSize size, AdPosition position)
    : AdUnit(sdk, AdFormat::Banner, std::move(unitId)), size_(size), position_(position) {}

void BannerView::Show() {
    wanted_ = true;
    apply();
}

void BannerView::Hide() {
    wanted_ = false;
    apply();
}

void BannerView::Destroy() {
    overlay_.destroy();
    state_ = State::Destroyed;
}

bool BannerView::isVisible() const {
    return state_ == State::Loaded && overlay_.visible();
}

void BannerView::loadFinished(bool filled) {
    const bool wasLoading = state_ == State::Loading;
    AdUnit::loadFinished(filled);
    if (wasLoading && filled && !overlay_.root()) {
        overlay_ =
            AdOverlay::banner(sdk_.world(), size_, position_,
                              size_ == AdSize::MediumRectangle ? "Sample rectangle ad" : "Sample banner ad");
    }
    apply();
}

void BannerView::apply() {
    overlay_.setVisible(wanted_ && state_ == State::Loaded);
}

} // namespace hg::engine
