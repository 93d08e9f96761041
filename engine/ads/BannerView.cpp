/*
 * Combines the app's wish to show the banner with its load state: Show, Hide and LoadFinished each
 * end in apply, which makes the overlay visible only when both agree.
 */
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

bool BannerView::IsVisible() const {
    return state_ == State::Loaded && overlay_.Visible();
}

void BannerView::LoadFinished(bool filled) {
    // Read before the base call, which moves the state on and runs listeners.
    const bool wasLoading = state_ == State::Loading;
    AdUnit::LoadFinished(filled);
    // A reload finds the root still there and keeps the same overlay.
    if (wasLoading && filled && !overlay_.Root()) {
        overlay_ =
            AdOverlay::Banner(sdk_.world(), size_, position_,
                              size_ == AdSize::MediumRectangle ? "Sample rectangle ad" : "Sample banner ad");
    }
    apply();
}

void BannerView::apply() {
    overlay_.SetVisible(wanted_ && state_ == State::Loaded);
}

} // namespace hg::engine
