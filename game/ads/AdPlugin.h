#pragma once

#include "engine/ads/AdPlacement.h"
#include "engine/ads/AdRequest.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldLocal.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace hg::engine {
class AdsSdk;
class BannerView;
class InterstitialAd;
class RewardedAd;
} // namespace hg::engine

namespace hg::game {

// The game's wrapper around the mobile-ads SDK: one persistent instance, kept across scene loads. It keeps
// one banner, interstitial or rewarded video per ad unit id. Every banner and interstitial operation does
// nothing while "removeAds" is 1; rewarded videos always work. Every request names the keyword "game", the
// test devices, and asks for non-personalised ads exactly when the player declined consent.
class AdPlugin final : public engine::Component {
public:
    // The live plug-in, or nullptr.
    static AdPlugin* instance();

    void Awake() override;
    void OnDestroy() override;

    // Stores the consent, passes it to the SDK, starts the SDK and loads every placement.
    void Initialize(bool consent);
    // A changed answer: the requests from now on carry it, and the SDK passes it to its networks.
    void SetConsent(bool consent);
    // The SDK has been started.
    bool Initialized() const;

    void LoadBanner(const std::string& unitId, engine::AdSize size, engine::AdPosition position);
    void LoadAdaptiveBanner(const std::string& unitId, engine::AdPosition position);
    void ShowBanner(const std::string& unitId);
    void HideBanner(const std::string& unitId);

    // The medium rectangle of MediationSettings::rectangleAdUnitId.
    void LoadRectangle(engine::AdPosition position);
    void ShowRectangle();
    void HideRectangle();

    void LoadInterstitial(const std::string& unitId);
    // Shows a loaded interstitial; one still loading is shown when it arrives only with showAfterLoading.
    void ShowInterstitial(const std::string& unitId, bool showAfterLoading);

    void LoadRewarded(const std::string& unitId);
    bool IsRewardedLoaded(const std::string& unitId) const;
    void ShowRewarded(const std::string& unitId);

    // Called when a rewarded video is closed after the player earned its reward. Listeners add and remove
    // themselves by object and method.
    engine::Delegate<> rewardComplete;
    // The reward of the video on screen was earned and not yet handed out.
    bool RewardEarned() const { return rewardEarned_; }

    // The request every load sends.
    engine::AdRequest MakeRequest() const;

    const std::map<std::string, std::shared_ptr<engine::BannerView>>& Banners() const { return banners_; }
    const std::map<std::string, std::shared_ptr<engine::InterstitialAd>>& Interstitials() const {
        return interstitials_;
    }
    const std::map<std::string, std::shared_ptr<engine::RewardedAd>>& RewardedAds() const {
        return rewarded_;
    }

    // "removeAds" is 1.
    static bool AdsRemoved();

private:
    engine::AdsSdk& Sdk() const;
    // Whether the SDK has been started; logs the load skipped when not. (Not `Started`: the component has
    // that.)
    bool SdkStarted(std::string_view what, const std::string& unitId) const;
    void KeepBanner(const std::string& unitId, engine::AdSize size, engine::AdPosition position);
    void RewardedClosed(const std::string& unitId);

    std::map<std::string, std::shared_ptr<engine::BannerView>> banners_;
    std::map<std::string, std::shared_ptr<engine::InterstitialAd>> interstitials_;
    std::map<std::string, std::shared_ptr<engine::RewardedAd>> rewarded_;
    bool rewardEarned_ = false;

    // The plug-in of the running world; each world has its own.
    static const engine::WorldLocal<engine::Ref<AdPlugin>> instance_;
};

} // namespace hg::game
