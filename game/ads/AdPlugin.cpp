#include "game/ads/AdPlugin.h"

#include "engine/ads/AdsSdk.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "game/ads/MediationSettings.h"
#include "game/ads/QuillonAdsHelperClass.h"
#include "game/core/SavedKeys.h"

namespace hg::game {

using engine::AdPosition;
using engine::AdSize;

const engine::WorldLocal<engine::Ref<AdPlugin>> AdPlugin::instance_;

AdPlugin* AdPlugin::instance() {
    const engine::Ref<AdPlugin>* ref = instance_.getOrNull();
    return ref ? ref->get() : nullptr;
}

void AdPlugin::Awake() {
    if (auto* other = instance(); other && other != this) {
        // The plug-in of the first scene stays; a later scene's copy goes.
        world().Destroy(gameObject());
        return;
    }
    instance_.in(world()) = *this;
    if (!transform().parent()) {
        world().DontDestroyOnLoad(gameObject());
    }
}

void AdPlugin::OnDestroy() {
    if (instance_.in(world()).get() == this) {
        instance_.in(world()).reset();
    }
}

engine::AdsSdk& AdPlugin::sdk() const {
    return world().service<engine::AdsSdk>();
}

bool AdPlugin::adsRemoved() {
    return SavedKeys::removeAds.Get(0) == 1;
}

engine::AdRequest AdPlugin::makeRequest() const {
    engine::AdRequest r;
    r.keywords = {"game"};
    r.testDevices = {"SIMULATOR"};
    if (!MediationSettings::testDeviceId.empty()) {
        r.testDevices.push_back(MediationSettings::testDeviceId);
    }
    r.nonPersonalized = !MediationSettings::userConsent;
    return r;
}

void AdPlugin::Initialize(bool consent) {
    MediationSettings::userConsent = consent;
    auto& s = sdk();
    s.setConsent(consent);
    s.initialize();
    engine::Debug::Logf("Ads initialised, consent {}", consent ? 1 : 0);
    QuillonAdsHelperClass::LoadAllAds();
}

void AdPlugin::SetConsent(bool consent) {
    MediationSettings::userConsent = consent;
    sdk().setConsent(consent);
}

bool AdPlugin::initialized() const {
    return sdk().initialized();
}

// ---------------------------------------------------------------- banners

bool AdPlugin::SdkStarted(std::string_view what, const std::string& unitId) const {
    if (initialized()) {
        return true;
    }
    // Before the player's consent is known nothing may be asked of the ad networks.
    engine::Debug::Logf("Ads: {} of {} skipped: the ads start once the player's consent is known", what,
                        unitId);
    return false;
}

void AdPlugin::keepBanner(const std::string& unitId, AdSize size, AdPosition position) {
    if (adsRemoved() || banners_.contains(unitId) || !SdkStarted("banner", unitId)) {
        return;
    }
    auto banner = sdk().createBanner(unitId, size, position);
    banners_[unitId] = banner;
    banner->LoadAd(makeRequest());
}

void AdPlugin::LoadBanner(const std::string& unitId, AdSize size, AdPosition position) {
    keepBanner(unitId, size, position);
}

void AdPlugin::LoadAdaptiveBanner(const std::string& unitId, AdPosition position) {
    keepBanner(unitId, AdSize::AdaptiveBanner, position);
}

void AdPlugin::ShowBanner(const std::string& unitId) {
    if (adsRemoved()) {
        return;
    }
    if (auto it = banners_.find(unitId); it != banners_.end()) {
        it->second->Show();
    }
}

void AdPlugin::HideBanner(const std::string& unitId) {
    if (adsRemoved()) {
        return;
    }
    if (auto it = banners_.find(unitId); it != banners_.end()) {
        it->second->Hide();
    }
}

void AdPlugin::LoadRectangle(AdPosition position) {
    keepBanner(MediationSettings::rectangleAdUnitId, AdSize::MediumRectangle, position);
}

void AdPlugin::ShowRectangle() {
    ShowBanner(MediationSettings::rectangleAdUnitId);
}

void AdPlugin::HideRectangle() {
    HideBanner(MediationSettings::rectangleAdUnitId);
}

// ---------------------------------------------------------------- interstitials

void AdPlugin::LoadInterstitial(const std::string& unitId) {
    if (adsRemoved() || !SdkStarted("interstitial", unitId)) {
        return;
    }
    if (auto it = interstitials_.find(unitId);
        it != interstitials_.end() &&
        (it->second->IsLoaded() || it->second->isLoading() || it->second->isShowing())) {
        return;
    }
    auto ad = sdk().createInterstitial(unitId);
    interstitials_[unitId] = ad;
    // A shown interstitial is spent: ask for the next one as soon as it closes.
    ad->OnAdClosed.AddListener([self = engine::Ref<AdPlugin>(*this), unitId] {
        if (auto* p = self.get()) {
            p->interstitials_.erase(unitId);
            p->LoadInterstitial(unitId);
        }
    });
    ad->LoadAd(makeRequest());
}

void AdPlugin::ShowInterstitial(const std::string& unitId, bool showAfterLoading) {
    if (adsRemoved()) {
        return;
    }
    auto it = interstitials_.find(unitId);
    if (it != interstitials_.end() && it->second->IsLoaded()) {
        it->second->Show();
        return;
    }
    if (!showAfterLoading) {
        return;
    }
    LoadInterstitial(unitId);
    if (auto again = interstitials_.find(unitId);
        again != interstitials_.end() && again->second->isLoading()) {
        std::weak_ptr<engine::InterstitialAd> weak = again->second;
        again->second->OnAdLoaded.AddListener([weak] {
            if (auto ad = weak.lock()) {
                ad->Show();
            }
        });
    }
}

// ---------------------------------------------------------------- rewarded videos

void AdPlugin::LoadRewarded(const std::string& unitId) {
    if (auto it = rewarded_.find(unitId);
        it != rewarded_.end() &&
        (it->second->IsLoaded() || it->second->isLoading() || it->second->isShowing())) {
        return;
    }
    if (!SdkStarted("rewarded video", unitId)) {
        return;
    }
    auto ad = sdk().createRewarded(unitId);
    rewarded_[unitId] = ad;
    const engine::Ref<AdPlugin> self = *this;
    ad->OnUserEarnedReward.AddListener([self](engine::Reward) {
        if (auto* p = self.get()) {
            p->rewardEarned_ = true;
        }
    });
    ad->OnAdClosed.AddListener([self, unitId] {
        if (auto* p = self.get()) {
            p->rewardedClosed(unitId);
        }
    });
    ad->LoadAd(makeRequest());
}

bool AdPlugin::IsRewardedLoaded(const std::string& unitId) const {
    auto it = rewarded_.find(unitId);
    return it != rewarded_.end() && it->second->IsLoaded();
}

void AdPlugin::ShowRewarded(const std::string& unitId) {
    if (auto it = rewarded_.find(unitId); it != rewarded_.end() && it->second->IsLoaded()) {
        rewardEarned_ = false;
        it->second->Show();
    }
}

void AdPlugin::rewardedClosed(const std::string& unitId) {
    const bool earned = std::exchange(rewardEarned_, false);
    // The spent video goes before the callback runs, so a listener that asks whether a video is ready
    // hears no.
    rewarded_.erase(unitId);
    if (earned) {
        rewardComplete();
    }
    LoadRewarded(unitId);
}

} // namespace hg::game
