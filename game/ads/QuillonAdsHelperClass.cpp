/*
 * Turns named placements into plug-in calls with the unit id, size and position filled in. It
 * keeps no state: each call looks up the plug-in and reads the ids again. Loading and showing are
 * separate steps, and a show has an effect only for a unit loaded before.
 */
#include "game/ads/QuillonAdsHelperClass.h"

#include "engine/core/Log.h"
#include "game/ads/MediationSettings.h"

namespace hg::game {

using engine::AdPosition;
using engine::AdSize;
using S = MediationSettings;

// The name in call serves only the log line. Null is an ordinary result, so callers test it before
// use.
AdPlugin* QuillonAdsHelperClass::Plugin(const char* call) {
    auto* p = AdPlugin::instance();
    if (!p) {
        // A scene without the plug-in loses its ads, not its frame.
        engine::Debug::Logf("No ad plug-in: {} skipped", call);
    }
    return p;
}

void QuillonAdsHelperClass::LoadAllAds() {
    if (auto* p = Plugin("LoadAllAds")) {
        // With ads removed the plug-in drops the interstitials and the smart banner, while the
        // rewarded video still loads. The simple, adaptive and rectangle banners are not requested
        // here and need their own load call.
        p->LoadInterstitial(S::cpInterstial);
        p->LoadInterstitial(S::videoInterstial);
        LoadSmartBanner();
        LoadRewardedVideo();
    }
}

void QuillonAdsHelperClass::HideAllBannerAds() {
    // The plug-in ignores units it has no banner for, so all four can be hidden without asking
    // which is up.
    HideRectangleAd();
    HideAdaptiveBanner();
    HideSimpleBanner();
    HideSmartBanner();
}

void QuillonAdsHelperClass::LoadBanner(const std::string& unitId, AdSize size, AdPosition position) {
    // Hiding comes before the load, so even loading a unit that is already kept takes down the
    // banner on screen; a show call brings it back.
    HideAllBannerAds();
    if (auto* p = Plugin("LoadBanner")) {
        p->LoadBanner(unitId, size, position);
    }
}

void QuillonAdsHelperClass::ShowBanner(const std::string& unitId) {
    // The wanted unit is hidden with the others and then shown again, so of the four placements
    // only this one can be up afterwards.
    HideAllBannerAds();
    if (auto* p = Plugin("ShowBanner")) {
        p->ShowBanner(unitId);
    }
}

void QuillonAdsHelperClass::HideBanner(const std::string& unitId) {
    if (auto* p = Plugin("HideBanner")) {
        p->HideBanner(unitId);
    }
}

void QuillonAdsHelperClass::LoadSmartBanner() {
    HideAllBannerAds();
    LoadBanner(S::smartBannerAdUnitId, AdSize::SmartBanner, AdPosition::Top);
}

void QuillonAdsHelperClass::ShowSmartBanner() {
    HideAllBannerAds();
    ShowBanner(S::smartBannerAdUnitId);
}

void QuillonAdsHelperClass::HideSmartBanner() {
    HideBanner(S::smartBannerAdUnitId);
}

void QuillonAdsHelperClass::LoadSimpleBanner() {
    HideAllBannerAds();
    LoadBanner(S::simpleBannerAdUnitId, AdSize::Banner, AdPosition::Top);
}

void QuillonAdsHelperClass::ShowSimpleBanner() {
    HideAllBannerAds();
    ShowBanner(S::simpleBannerAdUnitId);
}

void QuillonAdsHelperClass::HideSimpleBanner() {
    HideBanner(S::simpleBannerAdUnitId);
}

void QuillonAdsHelperClass::LoadAdpativeBanner() {
    HideAllBannerAds();
    // Calls the plug-in directly because its LoadAdaptiveBanner supplies the size. The position
    // comes from the settings, whereas the smart and simple banners are fixed at the top.
    if (auto* p = Plugin("LoadAdpativeBanner")) {
        p->LoadAdaptiveBanner(S::adaptiveBannerAdUnit, S::adaptiveBannerAdPosition);
    }
}

void QuillonAdsHelperClass::ShowAdaptiveBanner() {
    HideAllBannerAds();
    ShowBanner(S::adaptiveBannerAdUnit);
}

void QuillonAdsHelperClass::HideAdaptiveBanner() {
    HideBanner(S::adaptiveBannerAdUnit);
}

void QuillonAdsHelperClass::LoadRectBanner() {
    if (auto* p = Plugin("LoadRectBanner")) {
        p->LoadRectangle(AdPosition::BottomRight);
    }
}

void QuillonAdsHelperClass::ShowRectBanner() {
    // To have the rectangle up together with another banner, show the rectangle last: showing any
    // of the others hides it.
    if (auto* p = Plugin("ShowRectBanner")) {
        p->ShowRectangle();
    }
}

void QuillonAdsHelperClass::HideRectangleAd() {
    if (auto* p = Plugin("HideRectangleAd")) {
        p->HideRectangle();
    }
}

void QuillonAdsHelperClass::ShowVideoAd() {
    if (auto* p = Plugin("ShowVideoAd")) {
        // With false, an ad that is not loaded yet is neither requested nor shown later; the call
        // simply has no effect.
        p->ShowInterstitial(S::videoInterstial, false);
    }
}

void QuillonAdsHelperClass::ShowCpAd() {
    if (auto* p = Plugin("ShowCpAd")) {
        p->ShowInterstitial(S::cpInterstial, false);
    }
}

void QuillonAdsHelperClass::LoadRewardedVideo() {
    if (auto* p = Plugin("LoadRewardedVideo")) {
        p->LoadRewarded(S::rewardedAdUnitId);
    }
}

bool QuillonAdsHelperClass::IsRewardedAvailable() {
    // False can mean no plug-in, no video requested or one still loading. Answering it with
    // LoadRewardedVideo is fine in each case, since a running load is not repeated.
    auto* p = Plugin("IsRewardedAvailable");
    return p && p->IsRewardedLoaded(S::rewardedAdUnitId);
}

void QuillonAdsHelperClass::ShowRewardedVideo() {
    if (auto* p = Plugin("ShowRewardedVideo")) {
        p->ShowRewarded(S::rewardedAdUnitId);
    }
}

} // namespace hg::game
