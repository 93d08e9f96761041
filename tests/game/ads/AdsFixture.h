#pragma once

#include "support/TestWorld.h"

#include "engine/ads/AdsSdk.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdPlugin.h"
#include "game/ads/MediationSettings.h"

#include <algorithm>
#include <set>
#include <string>

namespace hg::test {

// A world with the ad plug-in on its own root, placeholder ad ids and an SDK that answers in 0.1 s, started
// (as once the player's consent is known) unless told otherwise.
struct AdsScene {
    TestWorld world;
    engine::AdsSdk& sdk = world.service<engine::AdsSdk>();
    game::AdPlugin* plugin = nullptr;

    explicit AdsScene(bool withPlugin = true, bool started = true) {
        world.MakeCurrent();
        game::MediationSettings::UsePlaceholders();
        game::MediationSettings::testDeviceId = "device-under-test";
        sdk.settings.loadLatency = 0.1;
        if (started) {
            sdk.initialize();
        }
        if (withPlugin) {
            plugin = &world.CreateGameObject("AdPlugin").AddComponent<game::AdPlugin>();
        }
    }
    ~AdsScene() { game::MediationSettings::UsePlaceholders(); }

    // Long enough for every pending answer to arrive.
    void Settle() { world.step(12); }
    void SetPref(const char* key, int v) { world.service<engine::PrefsService>().store().setInt(key, v); }

    int RequestsFor(const std::string& unit) const {
        return static_cast<int>(std::count_if(sdk.Requests().begin(), sdk.Requests().end(),
                                              [&](auto& r) { return r.unitId == unit; }));
    }
    // The ad units of the banners on screen.
    std::set<std::string> VisibleBanners() const {
        std::set<std::string> out;
        for (auto* b : sdk.VisibleBanners()) {
            out.insert(b->UnitId());
        }
        return out;
    }
    // Presses the close button of the full-screen ad on screen through the input layer.
    void PressAdClose() {
        auto* ad = sdk.ShownAd();
        ASSERT_NE(ad, nullptr);
        const auto at =
            ad->Overlay().CloseButton()->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        world.service<engine::InputSystem>().script().click(at.Center());
        world.step(3);
    }
};

} // namespace hg::test
