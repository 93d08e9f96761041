#include "engine/ads/FullScreenAd.h"

#include "engine/ads/AdsSdk.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace hg::engine {

bool FullScreenAd::Show() {
    if (state_ != State::Loaded || sdk_.shownAd()) {
        return false;
    }
    state_ = State::Showing;
    sdk_.shown_ = std::static_pointer_cast<FullScreenAd>(shared_from_this());
    overlay_ = AdOverlay::fullScreen(sdk_.world(), title(), rewarded());
    std::weak_ptr<AdUnit> self = shared_from_this();
    overlay_.closeButton()->onClick.AddListener([self] {
        if (auto s = self.lock()) {
            static_cast<FullScreenAd&>(*s).Close();
        }
    });
    sdk_.world().log().write(fmt::format("Ad shown: {} {}", adFormatName(format_), unitId_));
    opened();
    OnAdOpening.Invoke();
    return true;
}

void FullScreenAd::Close() {
    if (state_ != State::Showing) {
        return;
    }
    state_ = State::Closed;
    overlay_.destroy();
    sdk_.shown_.reset();
    sdk_.world().log().write(fmt::format("Ad closed: {} {}", adFormatName(format_), unitId_));
    OnAdClosed.Invoke();
}

} // namespace hg::engine
