#pragma once

#include "game/ads/AdPlugin.h"

namespace hg::game {

// The one door every ad placement goes through: it turns a placement into a call on the ad plug-in with the
// ad unit from MediationSettings. Loading or showing the smart, standard or adaptive banner first hides all
// four banners (the rectangle too); the rectangle hides nothing. Without a live plug-in every call is logged
// and does nothing.
class QuillonAdsHelperClass {
public:
    static void LoadAllAds();
    static void HideAllBannerAds();

    static void LoadSmartBanner();
    static void ShowSmartBanner();
    static void HideSmartBanner();
    static void LoadSimpleBanner();
    static void ShowSimpleBanner();
    static void HideSimpleBanner();
    static void LoadAdpativeBanner();
    static void ShowAdaptiveBanner();
    static void HideAdaptiveBanner();
    static void LoadRectBanner();
    static void ShowRectBanner();
    static void HideRectangleAd();

    static void ShowVideoAd();
    static void ShowCpAd();

    static void LoadRewardedVideo();
    static bool IsRewardedAvailable();
    // Shows the rewarded video; no reward action is added.
    static void ShowRewardedVideo();
    // Adds `action` of `object` to the plug-in's reward-complete callback (where it stays), then shows the
    // rewarded video.
    template <class T> static void ShowRewardedVideo(T* object, void (T::*action)()) {
        if (auto* p = Plugin("ShowRewardedVideo"); p && object) {
            p->rewardComplete.Add(object, action);
        }
        ShowRewardedVideo();
    }

private:
    static AdPlugin* Plugin(const char* call);
    static void LoadBanner(const std::string& unitId, engine::AdSize size, engine::AdPosition position);
    static void ShowBanner(const std::string& unitId);
    static void HideBanner(const std::string& unitId);
};

} // namespace hg::game
