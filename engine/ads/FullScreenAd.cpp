/*
 * Runs one showing of a loaded ad: Show registers it with the SDK and builds its overlay, and
 * Close, from the button, the back key or the app, undoes both.
 */
#include "engine/ads/FullScreenAd.h"

#include "engine/ads/AdsSdk.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace hg::engine {

bool FullScreenAd::Show() {
    if (state_ != State::Loaded || sdk_.ShownAd()) {
        return false;
    }
    state_ = State::Showing;
    sdk_.shown_ = std::static_pointer_cast<FullScreenAd>(shared_from_this());
    overlay_ = AdOverlay::FullScreen(sdk_.world(), title(), Rewarded());
    // The weak pointer keeps the button's listener from prolonging the ad's life; a click after
    // the ad is gone does nothing.
    std::weak_ptr<AdUnit> self = shared_from_this();
    overlay_.CloseButton()->onClick.AddListener([self] {
        if (auto s = self.lock()) {
            static_cast<FullScreenAd&>(*s).Close();
        }
    });
    sdk_.world().log().Write(fmt::format("Ad shown: {} {}", adFormatName(format_), unitId_));
    opened();
    onAdOpening.Invoke();
    return true;
}

void FullScreenAd::Close() {
    if (state_ != State::Showing) {
        return;
    }
    state_ = State::Closed;
    overlay_.destroy();
    sdk_.shown_.reset();
    sdk_.world().log().Write(fmt::format("Ad closed: {} {}", adFormatName(format_), unitId_));
    // Sent last, with shown_ already empty, so a listener can show another ad.
    onAdClosed.Invoke();
}

} // namespace hg::engine
