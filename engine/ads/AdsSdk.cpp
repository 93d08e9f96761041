/*
 * Creates ad units, queues their load requests and answers them at the start of a later frame. The
 * SDK refers to units weakly: callers own them through the returned pointers, and dropping the
 * last one also drops a pending load. FrameStart first answers the due loads, then serves the
 * full-screen ad that FullScreenAd::Show has put in shown_, closing it on the back key or else
 * advancing it.
 */
#include "engine/ads/AdsSdk.h"

#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace hg::engine {

// settings is declared before rng_, so its default seed is ready here; a seed changed later takes
// effect only through Reseed.
AdsSdk::AdsSdk(World& w) : world_(w), rng_(settings.seed) {}

std::shared_ptr<BannerView> AdsSdk::CreateBanner(const std::string& unitId, AdSize size,
                                                 AdPosition position) {
    auto b = std::make_shared<BannerView>(*this, unitId, size, position);
    track(b);
    return b;
}

std::shared_ptr<InterstitialAd> AdsSdk::CreateInterstitial(const std::string& unitId) {
    auto a = std::make_shared<InterstitialAd>(*this, unitId);
    track(a);
    return a;
}

std::shared_ptr<RewardedAd> AdsSdk::CreateRewarded(const std::string& unitId) {
    auto a = std::make_shared<RewardedAd>(*this, unitId);
    track(a);
    return a;
}

void AdsSdk::track(const std::shared_ptr<AdUnit>& unit) {
    // Expired entries are dropped here, so the list does not keep growing as an app discards ad
    // objects.
    std::erase_if(units_, [](const std::weak_ptr<AdUnit>& u) { return u.expired(); });
    units_.push_back(unit);
}

FullScreenAd* AdsSdk::ShownAd() const {
    auto s = shown_.lock();
    return s && s->IsShowing() ? s.get() : nullptr;
}

std::vector<BannerView*> AdsSdk::VisibleBanners() const {
    std::vector<BannerView*> out;
    for (auto& w : units_) {
        if (auto u = w.lock(); u && u->Format() == AdFormat::Banner) {
            auto* b = static_cast<BannerView*>(u.get());
            if (b->IsVisible()) {
                out.push_back(b);
            }
        }
    }
    return out;
}

void AdsSdk::RequestLoad(AdUnit& unit, const AdRequest& request) {
    const double now = world_.time().unscaledTime;
    if (requests_.size() == kKeptRequests) {
        requests_.pop_front();
    }
    requests_.push_back({unit.Format(), unit.UnitId(), request, now});
    // A negative latency counts as zero; even then the answer comes from FrameStart, not from
    // inside LoadAd.
    pending_.push_back({unit.weak_from_this(), now + std::max(settings.loadLatency, 0.0)});
}

bool AdsSdk::Draw(const std::string& unitId) {
    auto it = unitFill_.find(unitId);
    const AdFill& f = it != unitFill_.end() ? it->second : settings.fill;
    switch (f.mode) {
    case AdFill::Mode::Always:
        return true;
    case AdFill::Mode::Never:
        return false;
    case AdFill::Mode::Chance:
        // Only this mode uses up a random number: with a chance of 0.25, a draw of 0.2 fills and
        // 0.3 does not.
        return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_) < f.chance;
    }
    return true;
}

void AdsSdk::FrameStart() {
    const double now = world_.time().unscaledTime;
    // Answers go out in request order; a listener may make new requests, which wait for a later frame.
    std::vector<std::shared_ptr<AdUnit>> due;
    std::erase_if(pending_, [&](const PendingLoad& p) {
        // The tolerance lets a load due at this very time through despite rounding.
        if (p.due > now + 1e-9) {
            return false;
        }
        if (auto u = p.unit.lock()) {
            due.push_back(std::move(u));
        }
        return true;
    });
    // The shared pointers in due keep a unit alive through its own callback, even if a listener
    // drops it.
    for (auto& u : due) {
        u->LoadFinished(Draw(u->UnitId()));
    }
    if (auto s = shown_.lock()) {
        // The back key belongs to the ad on the screen: it closes it as its close button does, and the game
        // below never sees it.
        auto& input = world_.service<InputSystem>();
        if (s->IsShowing() && input.KeyDown(InputSystem::kBackKey)) {
            input.ConsumeKeyDown(InputSystem::kBackKey);
            s->Close();
            return;
        }
        s->tick(world_.time().unscaledDeltaTime);
    }
}

} // namespace hg::engine

namespace hg::engine {

ServicePlace AdsSdk::place() const {
    return ServicePlace::Ads;
}

} // namespace hg::engine
