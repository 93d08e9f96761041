#pragma once

#include "engine/ads/AdFill.h"
#include "engine/ads/AdPlacement.h"
#include "engine/ads/AdRequestRecord.h"
#include "engine/core/Service.h"

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace hg::engine {

class AdUnit;
class BannerView;
class FullScreenAd;
class InterstitialAd;
class RewardedAd;
class World;

// The simulated mobile-ads SDK: ad objects by ad unit id, a load latency and a fill rate as settings, the
// player's consent, and a record of every request. Latency and videos run on real (unscaled) time, so ads
// load and play while the game is paused. Its random fill draws from its own generator, leaving the game's
// random sequence alone.
class AdsSdk final : public Service {
public:
    struct Settings {
        double loadLatency = 0.5; // real seconds from a request to its answer
        AdFill fill = AdFill::Always();
        float rewardedLength = 5; // real seconds a rewarded video plays
        unsigned seed = 1;        // of the fill draws
    };

    explicit AdsSdk(World& w);

    Settings settings;
    // A fill of its own for one ad unit, over the general one.
    void SetFill(const std::string& unitId, AdFill fill) { unitFill_[unitId] = fill; }
    void Reseed(unsigned seed) { rng_.seed(seed); }

    void initialize() { initialized_ = true; }
    bool Initialized() const { return initialized_; }
    // Whether the player agreed to personalised ads; passed on to the mediation networks as well.
    void setConsent(bool given) { consent_ = given; }
    bool Consent() const { return consent_; }

    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId);
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId);

    // The newest requests made, oldest first: a long session keeps only the last kKeptRequests.
    static constexpr std::size_t kKeptRequests = 100;
    const std::deque<AdRequestRecord>& Requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }
    // The full-screen ad on the screen, or nullptr.
    FullScreenAd* ShownAd() const;
    // Banners and rectangles on the screen now.
    std::vector<BannerView*> VisibleBanners() const;

    World& world() const { return world_; }
    ServicePlace place() const override;
    void FrameStart() override;

private:
    friend class AdUnit;
    friend class FullScreenAd;
    void RequestLoad(AdUnit& unit, const AdRequest& request);
    void track(const std::shared_ptr<AdUnit>& unit);
    bool Draw(const std::string& unitId);

    struct PendingLoad {
        std::weak_ptr<AdUnit> unit;
        double due;
    };

    World& world_;
    bool initialized_ = false;
    bool consent_ = false;
    std::map<std::string, AdFill> unitFill_;
    std::mt19937 rng_;
    std::deque<AdRequestRecord> requests_;
    std::vector<PendingLoad> pending_;
    std::vector<std::weak_ptr<AdUnit>> units_;
    std::weak_ptr<FullScreenAd> shown_;
};

} // namespace hg::engine
