#include "game/ads/MyAdsManager.h"

#include "game/ads/AdPlugin.h"
#include "game/ads/QuillonAdsHelperClass.h"

namespace hg::game {

const engine::MethodTable& MyAdsManager::methods() {
    static const engine::MethodTable t = engine::MethodTable::of<MyAdsManager>()
                                             .add("showSmartBanner", &MyAdsManager::showSmartBanner)
                                             .add("hideSmartBanner", &MyAdsManager::hideSmartBanner)
                                             .add("showInterstial", &MyAdsManager::showInterstial)
                                             .add("showRectBAnner", &MyAdsManager::showRectBAnner)
                                             .add("hideRectBAnner", &MyAdsManager::hideRectBAnner)
                                             .add("LoadRect", &MyAdsManager::LoadRect);
    return t;
}

bool MyAdsManager::allowed() {
    return !AdPlugin::adsRemoved() && AdPlugin::instance() != nullptr;
}

void MyAdsManager::Start() {
    showSmartBanner();
}

void MyAdsManager::showSmartBanner() {
    if (allowed()) {
        QuillonAdsHelperClass::ShowSmartBanner();
    }
}

void MyAdsManager::hideSmartBanner() {
    if (allowed()) {
        QuillonAdsHelperClass::HideSmartBanner();
    }
}

void MyAdsManager::showInterstial() {
    if (allowed()) {
        QuillonAdsHelperClass::ShowVideoAd();
    }
}

void MyAdsManager::showRectBAnner() {
    if (allowed()) {
        QuillonAdsHelperClass::ShowRectBanner();
    }
}

void MyAdsManager::hideRectBAnner() {
    if (allowed()) {
        QuillonAdsHelperClass::HideRectangleAd();
    }
}

void MyAdsManager::LoadRect() {
    if (!AdPlugin::adsRemoved()) {
        QuillonAdsHelperClass::LoadRectBanner();
    }
}

} // namespace hg::game
