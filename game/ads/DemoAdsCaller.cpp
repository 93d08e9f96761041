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
    static const engine::MethodTable t =
        engine::MethodTable::of<DemoAdsCaller>()
            .add("ShowAdaptiveBanner", &DemoAdsCaller::ShowAdaptiveBanner)
            .add("HideAllBanners", &DemoAdsCaller::HideAllBanners)
            .add("SetStatus", &DemoAdsCaller::SetStatus)
            .add("ShowSmartBanner", &DemoAdsCaller::ShowSmartBanner)
            .add("ShowSimpleBanner", &DemoAdsCaller::ShowSimpleBanner)
            .add("ShowRectBanner", &DemoAdsCaller::ShowRectBanner)
            .add("ShowVideoInterstitial", &DemoAdsCaller::ShowVideoInterstitial)
            .add("ShowCpInterstitial", &DemoAdsCaller::ShowCpInterstitial)
            .add("ShowRewardedVideo", &DemoAdsCaller::ShowRewardedVideo);
    return t;
}

void DemoAdsCaller::Awake() {
    SetStatus("No Banner");
}

void DemoAdsCaller::Start() {
    auto* p = AdPlugin::instance();
    if (!p || p->initialized()) {
        return;
    }
    if (const auto consent = UserConsentManager::savedConsent()) {
        p->Initialize(*consent);
    } else {
        SetStatus(kWaiting);
    }
}

bool DemoAdsCaller::adsStarted() {
    if (auto* p = AdPlugin::instance(); p && !p->initialized()) {
        // A button must not say it shows what was never asked for.
        SetStatus(kWaiting);
        return false;
    }
    return true;
}

void DemoAdsCaller::OnEnable() {
    if (auto* p = AdPlugin::instance()) {
        p->rewardComplete.add(this, &DemoAdsCaller::RewardGranted);
    }
}

void DemoAdsCaller::OnDisable() {
    if (auto* p = AdPlugin::instance()) {
        p->rewardComplete.remove(this, &DemoAdsCaller::RewardGranted);
    }
}

void DemoAdsCaller::SetStatus(std::string text) {
    status->text = std::move(text);
}

void DemoAdsCaller::ShowAdaptiveBanner() {
    if (!adsStarted()) {
        return;
    }
    HideAllBanners();
    Ads::LoadAdpativeBanner();
    Ads::ShowAdaptiveBanner();
    SetStatus("Showing Adaptive Banner");
}

void DemoAdsCaller::HideAllBanners() {
    Ads::HideSimpleBanner();
    Ads::HideSmartBanner();
    // Hidden with the others: showing it here would leave a rectangle up after "hide all".
    Ads::HideRectangleAd();
    Ads::HideAdaptiveBanner();
    SetStatus("No Banner");
}

void DemoAdsCaller::ShowSmartBanner() {
    if (!adsStarted()) {
        return;
    }
    Ads::LoadSmartBanner();
    Ads::ShowSmartBanner();
    SetStatus("Showing Smart Banner");
}

void DemoAdsCaller::ShowSimpleBanner() {
    if (!adsStarted()) {
        return;
    }
    Ads::LoadSimpleBanner();
    Ads::ShowSimpleBanner();
    SetStatus("Showing Simple Banner");
}

void DemoAdsCaller::ShowRectBanner() {
    if (!adsStarted()) {
        return;
    }
    Ads::LoadRectBanner();
    Ads::ShowRectBanner();
    SetStatus("Showing Rectangle Banner");
}

void DemoAdsCaller::ShowVideoInterstitial() {
    if (!adsStarted()) {
        return;
    }
    Ads::ShowVideoAd();
    SetStatus("Video Interstitial Asked For");
}

void DemoAdsCaller::ShowCpInterstitial() {
    if (!adsStarted()) {
        return;
    }
    Ads::ShowCpAd();
    SetStatus("Cp Interstitial Asked For");
}

void DemoAdsCaller::ShowRewardedVideo() {
    if (!adsStarted()) {
        return;
    }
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
