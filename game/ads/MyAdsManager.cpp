/*
 * Passes scene events on to the ad helper class, after testing that ads are still wanted. The test
 * is made at every call, so a purchase that removes ads takes effect at the next event. Start
 * shows the smart banner without loading it, relying on the load made when the ads were
 * initialised.
 */
#include "game/ads/MyAdsManager.h"

#include "game/ads/AdPlugin.h"
#include "game/ads/QuillonAdsHelperClass.h"

namespace hg::game {

const engine::MethodTable& MyAdsManager::methods() {
    // Spellings such as "showRectBAnner" are part of the lookup names; changing one breaks
    // whatever binds to it by string.
    static const engine::MethodTable t = engine::MethodTable::of<MyAdsManager>()
                                             .Add("showSmartBanner", &MyAdsManager::showSmartBanner)
                                             .Add("hideSmartBanner", &MyAdsManager::hideSmartBanner)
                                             .Add("showInterstial", &MyAdsManager::showInterstial)
                                             .Add("showRectBAnner", &MyAdsManager::showRectBAnner)
                                             .Add("hideRectBAnner", &MyAdsManager::hideRectBAnner)
                                             .Add("LoadRect", &MyAdsManager::LoadRect);
    return t;
}

bool MyAdsManager::Allowed() {
    // Testing for the plug-in here keeps a scene without one quiet; the helper class would log
    // every skipped call.
    return !AdPlugin::AdsRemoved() && AdPlugin::instance() != nullptr;
}

void MyAdsManager::Start() {
    showSmartBanner();
}

void MyAdsManager::showSmartBanner() {
    if (Allowed()) {
        QuillonAdsHelperClass::ShowSmartBanner();
    }
}

void MyAdsManager::hideSmartBanner() {
    if (Allowed()) {
        QuillonAdsHelperClass::HideSmartBanner();
    }
}

void MyAdsManager::showInterstial() {
    if (Allowed()) {
        QuillonAdsHelperClass::ShowVideoAd();
    }
}

void MyAdsManager::showRectBAnner() {
    if (Allowed()) {
        QuillonAdsHelperClass::ShowRectBanner();
    }
}

void MyAdsManager::hideRectBAnner() {
    if (Allowed()) {
        QuillonAdsHelperClass::HideRectangleAd();
    }
}

void MyAdsManager::LoadRect() {
    // LoadAllAds does not include the rectangle, so unless it was loaded elsewhere, this has to
    // run before showRectBAnner has anything to show.
    if (!AdPlugin::AdsRemoved()) {
        QuillonAdsHelperClass::LoadRectBanner();
    }
}

} // namespace hg::game
