#pragma once

#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdUnit.h"

namespace hg::engine {

// An ad that covers the screen when shown, until the player closes it. It is good for one showing: once
// closed it must be loaded again (a fresh object, as the platform SDKs have it).
class FullScreenAd : public AdUnit {
public:
    using AdUnit::AdUnit;

    bool IsLoaded() const { return state_ == State::Loaded; }
    bool IsShowing() const { return state_ == State::Showing; }
    // False (and nothing happens) unless loaded and no other full-screen ad is on the screen.
    bool Show();
    // What the close button does.
    void Close();

    const AdOverlay& Overlay() const { return overlay_; }

    Event<> onAdOpening;
    Event<> onAdClosed;

protected:
    virtual std::string title() const = 0;
    virtual bool Rewarded() const { return false; }
    virtual void opened() {}

    AdOverlay overlay_;
};

} // namespace hg::engine
