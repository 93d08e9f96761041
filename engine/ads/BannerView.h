#pragma once

#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdPlacement.h"
#include "engine/ads/AdUnit.h"

namespace hg::engine {

// A banner or medium rectangle. It appears once loaded unless hidden; Show and Hide may come before the load
// finishes and take effect when it does.
class BannerView final : public AdUnit {
public:
    BannerView(AdsSdk& sdk, std::string unitId, AdSize size, AdPosition position);

    void Show();
    void Hide();
    // Takes the banner off the screen for good.
    void Destroy();

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool isLoaded() const { return state_ == State::Loaded; }
    // On the screen now.
    bool IsVisible() const;
    const AdOverlay& Overlay() const { return overlay_; }

private:
    void LoadFinished(bool filled) override;
    void apply();

    AdSize size_;
    AdPosition position_;
    bool wanted_ = true; // shown unless hidden
    AdOverlay overlay_;
};

} // namespace hg::engine
