/*
 * Lets demo buttons request each kind of ad and reports the request on a text line. The show
 * methods first pass AdsStarted, then call the helper class, which finds the plug-in, and set
 * their status last. Start initialises the ads only if that has not happened yet and an answer is
 * saved. Rewards come back through the plug-in's rewardComplete, which is joined on enable and
 * left on disable.
 */
#include "game/ads/DemoAdsCaller.h"

#include "engine/ui/Text.h"
#include "game/ads/AdPlugin.h"
#include "game/ads/QuillonAdsHelperClass.h"
#include "game/ads/UserConsentManager.h"

namespace hg::game {

using Ads = QuillonAdsHelperClass;

namespace {
constexpr const char* kWaiting = "No ads until the consent question is answered";
}

const engine::MethodTable& DemoAdsCaller::methods() {
    // The strings are the lookup names of the methods, so renaming one must include whatever
    // refers to it. RewardGranted needs no entry, as it is registered by method pointer.
    static const engine::MethodTable t =
        engine::MethodTable::of<DemoAdsCaller>()
            .Add("ShowAdaptiveBanner", &DemoAdsCaller::ShowAdaptiveBanner)
            .Add("HideAllBanners", &DemoAdsCaller::HideAllBanners)
            .Add("SetStatus", &DemoAdsCaller::SetStatus)
            .Add("ShowSmartBanner", &DemoAdsCaller::ShowSmartBanner)
            .Add("ShowSimpleBanner", &DemoAdsCaller::ShowSimpleBanner)
            .Add("ShowRectBanner", &DemoAdsCaller::ShowRectBanner)
            .Add("ShowVideoInterstitial", &DemoAdsCaller::ShowVideoInterstitial)
            .Add("ShowCpInterstitial", &DemoAdsCaller::ShowCpInterstitial)
            .Add("ShowRewardedVideo", &DemoAdsCaller::ShowRewardedVideo);
    return t;
}

void DemoAdsCaller::Awake() {
    SetStatus("No Banner");
}

void DemoAdsCaller::Start() {
    auto* p = AdPlugin::instance();
    // Ads that are already running are left alone, so arriving from the consent scene does not
    // start them twice.
    if (!p || p->Initialized()) {
        return;
    }
    // This tests whether an answer exists, not what it says: a saved "no" also enters the branch
    // and starts the ads with consent false.
    if (const auto consent = UserConsentManager::SavedConsent()) {
        p->Initialize(*consent);
    } else {
        SetStatus(kWaiting);
    }
}

bool DemoAdsCaller::AdsStarted() {
    if (auto* p = AdPlugin::instance(); p && !p->Initialized()) {
        // A button must not say it shows what was never asked for.
        SetStatus(kWaiting);
        return false;
    }
    return true;
}

void DemoAdsCaller::OnEnable() {
    if (auto* p = AdPlugin::instance()) {
        p->rewardComplete.Add(this, &DemoAdsCaller::RewardGranted);
    }
}

void DemoAdsCaller::OnDisable() {
    if (auto* p = AdPlugin::instance()) {
        // Object and method must match those passed to Add, since that pair identifies the
        // listener.
        p->rewardComplete.Remove(this, &DemoAdsCaller::RewardGranted);
    }
}

void DemoAdsCaller::SetStatus(std::string text) {
    status->text = std::move(text);
}

void DemoAdsCaller::ShowAdaptiveBanner() {
    if (!AdsStarted()) {
        return;
    }
    // This also writes "No Banner", so the status of the new banner has to be set after it.
    HideAllBanners();
    Ads::LoadAdpativeBanner();
    Ads::ShowAdaptiveBanner();
    SetStatus("Showing Adaptive Banner");
}

void DemoAdsCaller::HideAllBanners() {
    // Hiding needs no AdsStarted check: it touches only banners already kept and asks nothing of
    // the ad networks.
    Ads::HideSimpleBanner();
    Ads::HideSmartBanner();
    // Hidden with the others: showing it here would leave a rectangle up after "hide all".
    Ads::HideRectangleAd();
    Ads::HideAdaptiveBanner();
    SetStatus("No Banner");
}

void DemoAdsCaller::ShowSmartBanner() {
    if (!AdsStarted()) {
        return;
    }
    // The load comes first because showing passes over a unit with no kept banner. On later
    // presses the load keeps the existing banner.
    Ads::LoadSmartBanner();
    Ads::ShowSmartBanner();
    SetStatus("Showing Smart Banner");
}

void DemoAdsCaller::ShowSimpleBanner() {
    if (!AdsStarted()) {
        return;
    }
    Ads::LoadSimpleBanner();
    Ads::ShowSimpleBanner();
    SetStatus("Showing Simple Banner");
}

void DemoAdsCaller::ShowRectBanner() {
    if (!AdsStarted()) {
        return;
    }
    Ads::LoadRectBanner();
    Ads::ShowRectBanner();
    SetStatus("Showing Rectangle Banner");
}

void DemoAdsCaller::ShowVideoInterstitial() {
    if (!AdsStarted()) {
        return;
    }
    // Shows the interstitial only if it is already loaded and starts no load, hence a status that
    // says asked for, not showing.
    Ads::ShowVideoAd();
    SetStatus("Video Interstitial Asked For");
}

void DemoAdsCaller::ShowCpInterstitial() {
    if (!AdsStarted()) {
        return;
    }
    Ads::ShowCpAd();
    SetStatus("Cp Interstitial Asked For");
}

void DemoAdsCaller::ShowRewardedVideo() {
    if (!AdsStarted()) {
        return;
    }
    // A press with no video ready asks for one and stops; the video does not appear by itself on
    // arrival, so the player has to press again.
    if (!Ads::IsRewardedAvailable()) {
        Ads::LoadRewardedVideo();
        SetStatus("Rewarded Video Not Ready");
        return;
    }
    Ads::ShowRewardedVideo();
    SetStatus("Showing Rewarded Video");
}

void DemoAdsCaller::RewardGranted() {
    SetStatus("Reward Granted");
}

} // namespace hg::game
