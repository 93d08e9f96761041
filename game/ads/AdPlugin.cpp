/*
 * Creates, caches and replaces the ads of one world, keyed by ad unit id. Initialize starts the
 * SDK and sets off the first loads; until the SDK has started, the load methods turn new requests
 * away, so the consent answer has to arrive first. Banners stay in their map and are toggled,
 * while interstitials and rewarded videos are erased on close and requested again by their close
 * listeners. A rewarded video's result travels in rewardEarned_ from the earned event to the close
 * event, where rewardComplete fires.
 */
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

// The slot object itself is const; what changes is the per-world value reached through
// in(world()).
const engine::WorldLocal<engine::Ref<AdPlugin>> AdPlugin::instance_;

AdPlugin* AdPlugin::instance() {
    const engine::Ref<AdPlugin>* ref = instance_.GetOrNull();
    return ref ? ref->get() : nullptr;
}

void AdPlugin::Awake() {
    if (auto* other = instance(); other && other != this) {
        // The plug-in of the first scene stays; a later scene's copy goes.
        world().Destroy(gameObject());
        return;
    }
    instance_.in(world()) = *this;
    // Under a parent the object is not marked persistent here, so its survival across scene loads
    // depends on that parent.
    if (!transform().Parent()) {
        world().DontDestroyOnLoad(gameObject());
    }
}

void AdPlugin::OnDestroy() {
    // A duplicate destroyed by Awake comes through here as well; without the identity test it
    // would clear the slot of the plug-in that stays.
    if (instance_.in(world()).get() == this) {
        instance_.in(world()).Reset();
    }
}

engine::AdsSdk& AdPlugin::Sdk() const {
    return world().service<engine::AdsSdk>();
}

bool AdPlugin::AdsRemoved() {
    // A key that was never saved reads as 0, so ads are on by default.
    return SavedKeys::removeAds.Get(0) == 1;
}

// Built afresh for each load from the current settings, so a changed consent shows in the next
// request, while ads already requested keep what they were sent with.
engine::AdRequest AdPlugin::MakeRequest() const {
    engine::AdRequest r;
    r.keywords = {"game"};
    r.testDevices = {"SIMULATOR"};
    // With no test-device id the list holds just SIMULATOR; with one it has two entries.
    if (!MediationSettings::testDeviceId.empty()) {
        r.testDevices.push_back(MediationSettings::testDeviceId);
    }
    r.nonPersonalized = !MediationSettings::userConsent;
    return r;
}

// The order matters: MakeRequest reads the stored consent, the SDK gets the answer before it
// starts, and LoadAllAds comes last because the load methods skip while Initialized() is false.
void AdPlugin::Initialize(bool consent) {
    MediationSettings::userConsent = consent;
    auto& s = Sdk();
    s.setConsent(consent);
    s.initialize();
    engine::Debug::Logf("Ads initialised, consent {}", consent ? 1 : 0);
    QuillonAdsHelperClass::LoadAllAds();
}

// Nothing is reloaded here; ads already held stay in their maps.
void AdPlugin::SetConsent(bool consent) {
    MediationSettings::userConsent = consent;
    Sdk().setConsent(consent);
}

bool AdPlugin::Initialized() const {
    return Sdk().Initialized();
}

// ---------------------------------------------------------------- banners

bool AdPlugin::SdkStarted(std::string_view what, const std::string& unitId) const {
    if (Initialized()) {
        return true;
    }
    // Before the player's consent is known nothing may be asked of the ad networks.
    engine::Debug::Logf("Ads: {} of {} skipped: the ads start once the player's consent is known", what,
                        unitId);
    return false;
}

// The first successful call for a unit id fixes its banner: later calls stop at the contains test,
// so another size or position passed then has no effect.
void AdPlugin::KeepBanner(const std::string& unitId, AdSize size, AdPosition position) {
    // SdkStarted comes last because it logs: with ads removed or the banner already kept, the call
    // ends in silence.
    if (AdsRemoved() || banners_.contains(unitId) || !SdkStarted("banner", unitId)) {
        return;
    }
    auto banner = Sdk().CreateBanner(unitId, size, position);
    banners_[unitId] = banner;
    banner->LoadAd(MakeRequest());
}

void AdPlugin::LoadBanner(const std::string& unitId, AdSize size, AdPosition position) {
    KeepBanner(unitId, size, position);
}

void AdPlugin::LoadAdaptiveBanner(const std::string& unitId, AdPosition position) {
    KeepBanner(unitId, AdSize::AdaptiveBanner, position);
}

void AdPlugin::ShowBanner(const std::string& unitId) {
    if (AdsRemoved()) {
        return;
    }
    // Showing never loads: an id without a kept banner is passed over, so a load call has to come
    // first.
    if (auto it = banners_.find(unitId); it != banners_.end()) {
        it->second->Show();
    }
}

void AdPlugin::HideBanner(const std::string& unitId) {
    if (AdsRemoved()) {
        return;
    }
    if (auto it = banners_.find(unitId); it != banners_.end()) {
        it->second->Hide();
    }
}

// The id is read from the settings at every call, so load, show and hide meet on the same map key
// only while that setting stays unchanged.
void AdPlugin::LoadRectangle(AdPosition position) {
    KeepBanner(MediationSettings::rectangleAdUnitId, AdSize::MediumRectangle, position);
}

void AdPlugin::ShowRectangle() {
    ShowBanner(MediationSettings::rectangleAdUnitId);
}

void AdPlugin::HideRectangle() {
    HideBanner(MediationSettings::rectangleAdUnitId);
}

// ---------------------------------------------------------------- interstitials

void AdPlugin::LoadInterstitial(const std::string& unitId) {
    if (AdsRemoved() || !SdkStarted("interstitial", unitId)) {
        return;
    }
    // An entry that is neither loaded, loading nor showing is replaced below, which gives a load
    // that came to nothing another try. In the other states a repeated call costs nothing.
    if (auto it = interstitials_.find(unitId);
        it != interstitials_.end() &&
        (it->second->IsLoaded() || it->second->IsLoading() || it->second->IsShowing())) {
        return;
    }
    auto ad = Sdk().CreateInterstitial(unitId);
    interstitials_[unitId] = ad;
    // A shown interstitial is spent: ask for the next one as soon as it closes.
    ad->onAdClosed.AddListener([self = engine::Ref<AdPlugin>(*this), unitId] {
        // The listener holds a Ref and tests it because the close event may come after the plug-in
        // is gone.
        if (auto* p = self.get()) {
            // Erased before the reload, so LoadInterstitial cannot find the closing ad and return
            // early on its state.
            p->interstitials_.erase(unitId);
            p->LoadInterstitial(unitId);
        }
    });
    ad->LoadAd(MakeRequest());
}

void AdPlugin::ShowInterstitial(const std::string& unitId, bool showAfterLoading) {
    if (AdsRemoved()) {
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
    // This leaves an ad that is already loading in place, so the second lookup finds either that
    // one or a new one. If the SDK has not started, no ad is created and nothing is shown later.
    LoadInterstitial(unitId);
    if (auto again = interstitials_.find(unitId);
        again != interstitials_.end() && again->second->IsLoading()) {
        // The listener is stored in the ad itself; a shared pointer here would make the ad keep
        // itself alive.
        std::weak_ptr<engine::InterstitialAd> weak = again->second;
        again->second->onAdLoaded.AddListener([weak] {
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
        (it->second->IsLoaded() || it->second->IsLoading() || it->second->IsShowing())) {
        return;
    }
    if (!SdkStarted("rewarded video", unitId)) {
        return;
    }
    auto ad = Sdk().CreateRewarded(unitId);
    rewarded_[unitId] = ad;
    const engine::Ref<AdPlugin> self = *this;
    // Earning only raises the flag; the reward is handed out in RewardedClosed, once the video has
    // closed.
    ad->onUserEarnedReward.AddListener([self](engine::Reward) {
        if (auto* p = self.get()) {
            p->rewardEarned_ = true;
        }
    });
    ad->onAdClosed.AddListener([self, unitId] {
        if (auto* p = self.get()) {
            p->RewardedClosed(unitId);
        }
    });
    ad->LoadAd(MakeRequest());
}

bool AdPlugin::IsRewardedLoaded(const std::string& unitId) const {
    auto it = rewarded_.find(unitId);
    return it != rewarded_.end() && it->second->IsLoaded();
}

void AdPlugin::ShowRewarded(const std::string& unitId) {
    if (auto it = rewarded_.find(unitId); it != rewarded_.end() && it->second->IsLoaded()) {
        // Cleared before the show, so a reward left from an earlier video cannot be paid out for
        // this one.
        rewardEarned_ = false;
        it->second->Show();
    }
}

void AdPlugin::RewardedClosed(const std::string& unitId) {
    // Read and cleared in one step, so RewardEarned() is already false while the listeners run. An
    // earned video gives earned = true and one callback; one closed early gives false and only the
    // reload.
    const bool earned = std::exchange(rewardEarned_, false);
    // The spent video goes before the callback runs, so a listener that asks whether a video is ready
    // hears no.
    rewarded_.erase(unitId);
    if (earned) {
        rewardComplete();
    }
    // Runs whether or not a reward was earned. If a listener has already started a load,
    // LoadRewarded finds it loading and returns.
    LoadRewarded(unitId);
}

} // namespace hg::game
