/*
 * Drives the ads from the scene side: the manager component, the demo caller and the whole demo
 * scene, each against the engine's ads SDK service. The manager and caller tests build single
 * components in an AdsScene, while the demo tests load the real scene through startDemo and press
 * its buttons through scripted clicks. What counts is what the SDK reports as visible, shown or
 * requested, compared by unit id with the static MediationSettings. Several tables are sequences
 * whose rows run in one world, so a row starts from what the row before it left up.
 */
#include "AdsFixture.h"

#include "content/ads/AdsDemoScene.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/ads/DemoAdsCaller.h"
#include "game/ads/MyAdsManager.h"
#include "game/ads/QuillonAdsHelperClass.h"

#include <optional>

namespace hg::test {
namespace {

using game::MediationSettings;
using Ads = game::QuillonAdsHelperClass;
using Units = std::set<std::string>;

// ---------------------------------------------------------------- MyAdsManager

struct ManagerCase {
    const char* name;
    bool plugin;
    // Value of the removeAds preference; the rows expect 1 to keep the banner away and 2 to leave
    // it on.
    int removeAds;
    bool bannerShown;
};
void PrintTo(const ManagerCase& c, std::ostream* os) {
    *os << c.name;
}
class SceneAdManager : public testing::TestWithParam<ManagerCase> {};

TEST_P(SceneAdManager, ShowsTheSmartBannerBeforeItsFirstFrameUnlessAdsAreOffOrMissing) {
    const auto p = GetParam();
    AdsScene s(p.plugin);
    // Everything is loaded and then hidden before the manager exists, so a banner seen at the end
    // was put up by the manager and not by the loading.
    Ads::LoadAllAds();
    s.Settle();
    Ads::HideAllBannerAds();
    // Set before the component is added, so the preference is already there when the manager
    // starts.
    s.SetPref("removeAds", p.removeAds);
    s.world.CreateGameObject("Ads").AddComponent<game::MyAdsManager>();
    s.Settle();
    // Two checks, because "not the smart banner" would also hold with some other banner up. When
    // no banner is expected, the second check demands an empty set.
    EXPECT_EQ(s.VisibleBanners() == Units{MediationSettings::smartBannerAdUnitId}, p.bannerShown);
    EXPECT_EQ(s.VisibleBanners().empty(), !p.bannerShown);
    EXPECT_EQ(s.world.ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneAdManager,
                         testing::Values(ManagerCase{"ads_on", true, 0, true},
                                         ManagerCase{"removeAds_other_value", true, 2, true},
                                         ManagerCase{"removeAds", true, 1, false},
                                         ManagerCase{"no_plugin", false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The operations as scene events reach them, by name.
TEST(SceneAdManager, BoundOperationsDriveTheirPlacements) {
    // Sends the operations as messages by name, so the odd spellings in the table are part of what
    // is tested: a renamed operation would no longer be reached from a scene. The steps build on
    // one another and cannot be reordered. After hideSmartBanner just the rectangle is up, and
    // showSmartBanner then leaves the smart banner alone, so showing it also takes the rectangle
    // down.
    AdsScene s;
    Ads::LoadAllAds();
    auto& m = s.world.CreateGameObject("Ads").AddComponent<game::MyAdsManager>();
    s.Settle();
    const struct {
        const char* message;
        Units visible; // "smart", "rect"
        bool interstitial;
    } steps[] = {{"LoadRect", {"smart", "rect"}, false},       {"hideRectBAnner", {"smart"}, false},
                 {"showRectBAnner", {"smart", "rect"}, false}, {"hideSmartBanner", {"rect"}, false},
                 {"showSmartBanner", {"smart"}, false},        {"showInterstial", {"smart"}, true}};
    for (const auto& st : steps) {
        SCOPED_TRACE(st.message);
        m.SendMessage(st.message);
        s.Settle();
        // The short names become unit ids here, at run time, because the ids are settings and not
        // constants.
        Units want;
        for (const auto& u : st.visible) {
            want.insert(u == "smart" ? MediationSettings::smartBannerAdUnitId
                                     : MediationSettings::rectangleAdUnitId);
        }
        EXPECT_EQ(s.VisibleBanners(), want);
        EXPECT_EQ(s.sdk.ShownAd() != nullptr, st.interstitial);
    }
}

// ---------------------------------------------------------------- DemoAdsCaller

TEST(DemoAds, HideAllBannersHidesTheRectangleWithTheOthers) {
    AdsScene s;
    s.plugin->Initialize(true);
    auto& label = s.world.CreateGameObject("Status").AddComponent<engine::Text>();
    game::DemoAdsCaller* made = nullptr;
    {
        // The label is assigned before the scope closes, and the first check after it expects "No
        // Banner" without a frame having been stepped.
        engine::World::BuildScope scope(s.world);
        made = &s.world.CreateGameObject("Demo").AddComponent<game::DemoAdsCaller>();
        made->status = label;
    }
    auto& demo = *made;
    EXPECT_EQ(label.text, "No Banner");
    Ads::LoadSimpleBanner();
    Ads::LoadSmartBanner();
    Ads::LoadAdpativeBanner();
    Ads::LoadRectBanner();
    s.Settle();
    // Past the facade, which would hide the others.
    s.plugin->ShowBanner(MediationSettings::simpleBannerAdUnitId);
    s.plugin->ShowBanner(MediationSettings::smartBannerAdUnitId);
    // Four are up although just two were shown by hand, so the adaptive and rectangle banners are
    // already visible after loading. An assertion that stops the test, since hiding proves little
    // unless the four were there first.
    ASSERT_EQ(s.VisibleBanners().size(), 4u);

    demo.HideAllBanners();
    EXPECT_TRUE(s.VisibleBanners().empty());
    EXPECT_EQ(label.text, "No Banner");

    // Hiding must not discard the loaded banners: one of them can be shown again, alone, and the
    // label follows.
    demo.ShowAdaptiveBanner();
    s.Settle();
    EXPECT_EQ(s.VisibleBanners(), Units{MediationSettings::adaptiveBannerAdUnit});
    EXPECT_EQ(label.text, "Showing Adaptive Banner");
}

// The demo scene on its own (as --scene AdsDemo starts it), over the saved answer to the consent question
// (none: never asked).
void startDemo(engine::World& world, std::optional<int> savedConsent) {
    // Settings, SDK timings and preferences are all in place before LoadScene, because the demo
    // decides from the saved answer whether to start the ads. With no saved answer neither
    // preference is written, which is different from a saved 0.
    world.MakeCurrent();
    MediationSettings::UsePlaceholders();
    auto& sdk = world.service<engine::AdsSdk>();
    sdk.settings.loadLatency = 0.1;
    sdk.settings.rewardedLength = 1;
    if (savedConsent) {
        auto& prefs = world.service<engine::PrefsService>().store();
        prefs.setInt("TermsShown", 1);
        prefs.setInt("userConsent", *savedConsent);
    }
    // MainMenu is an empty scene, there so that the demo's menu button has somewhere to go.
    world.scenes().SetBuildList(
        {{"AdsDemo", content::buildAdsDemoScene}, {"MainMenu", [](engine::World&) {}}});
    world.scenes().LoadScene("AdsDemo");
    world.step(30);
}

// Started on its own, the demo starts the ads with the saved answer, where only 1 is consent; never asked,
// it asks the ad networks for nothing, whatever is pressed.
TEST(DemoAds, StartsTheAdsOnlyOnceTheConsentIsKnown) {
    const struct {
        std::optional<int> saved;
        bool started;
        bool personal;
    } rows[] = {
        {std::nullopt, false, false}, {1, true, true}, {0, true, false}, {2, true, false}, {-1, true, false}};
    for (const auto& r : rows) {
        // 99 is just the trace label of the never asked row; it is not stored anywhere.
        SCOPED_TRACE(r.saved.value_or(99));
        // A new world for each row, so that neither the SDK's state nor the saved answer carries
        // over to the next.
        TestWorld world;
        startDemo(world, r.saved);
        auto& sdk = world.service<engine::AdsSdk>();
        EXPECT_EQ(sdk.Initialized(), r.started);
        if (!r.started) {
            EXPECT_EQ(world.Find("Status")->GetComponent<engine::Text>()->text,
                      "No ads until the consent question is answered");
            // Each button is really clicked and must leave the message standing. The request list
            // is checked once after the seven presses, so one request from any of them fails the
            // row.
            for (const char* b :
                 {"ShowSmartBanner", "ShowSimpleBanner", "ShowAdaptiveBanner", "ShowRectBanner",
                  "ShowVideoInterstitial", "ShowCpInterstitial", "ShowRewardedVideo"}) {
                engine::GameObject* g = world.Find(b);
                ASSERT_NE(g, nullptr) << b;
                world.service<engine::InputSystem>().script().click(
                    g->GetComponent<engine::RectTransform>()->ScreenRect().Center());
                world.step(20);
                EXPECT_EQ(world.Find("Status")->GetComponent<engine::Text>()->text,
                          "No ads until the consent question is answered")
                    << b;
            }
            EXPECT_TRUE(sdk.Requests().empty());
            continue;
        }
        EXPECT_EQ(sdk.Consent(), r.personal);
        // Without this the loop below would pass on an empty list and prove nothing about consent.
        ASSERT_FALSE(sdk.Requests().empty());
        for (const auto& q : sdk.Requests()) {
            // The request flag is the inverse of consent: for a saved 2 the ads start, personal is
            // false, and each request must be marked non-personalized.
            EXPECT_EQ(q.request.nonPersonalized, !r.personal) << q.unitId;
        }
    }
}

// Every button through the input layer.
TEST(DemoAds, EveryKindOfAdCanBeTriedFromTheDemoScreen) {
    TestWorld world;
    startDemo(world, 1);
    auto& sdk = world.service<engine::AdsSdk>();
    ASSERT_TRUE(sdk.Initialized());

    // Clicks the centre of the button's screen rectangle, then steps 20 frames for the click to be
    // handled and the ad to show. A missing button ends just this lambda, not the test around it.
    auto tap = [&](const char* name) {
        engine::GameObject* g = world.Find(name);
        ASSERT_NE(g, nullptr) << name;
        world.service<engine::InputSystem>().script().click(
            g->GetComponent<engine::RectTransform>()->ScreenRect().Center());
        world.step(20);
    };
    auto status = [&] { return world.Find("Status")->GetComponent<engine::Text>()->text; };
    auto banners = [&] {
        Units out;
        for (auto* b : sdk.VisibleBanners()) {
            out.insert(b->UnitId());
        }
        return out;
    };
    // One run through the screen, in order. Going from simple to smart to adaptive without hiding
    // in between checks that a new banner replaces the last one.
    const struct {
        const char* button;
        const char* status;
        std::string banner; // the one banner up afterwards, if any
        bool fullScreen;
    } rows[] = {
        {"ShowSimpleBanner", "Showing Simple Banner", MediationSettings::simpleBannerAdUnitId, false},
        {"ShowSmartBanner", "Showing Smart Banner", MediationSettings::smartBannerAdUnitId, false},
        {"ShowAdaptiveBanner", "Showing Adaptive Banner", MediationSettings::adaptiveBannerAdUnit, false},
        {"HideAllBanners", "No Banner", "", false},
        {"ShowRectBanner", "Showing Rectangle Banner", MediationSettings::rectangleAdUnitId, false},
        {"HideAllBanners", "No Banner", "", false},
        {"ShowVideoInterstitial", "Video Interstitial Asked For", "", true},
        {"ShowCpInterstitial", "Cp Interstitial Asked For", "", true},
        {"ShowRewardedVideo", "Showing Rewarded Video", "", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        tap(r.button);
        EXPECT_EQ(status(), r.status);
        EXPECT_EQ(banners(), r.banner.empty() ? Units{} : Units{r.banner});
        ASSERT_EQ(sdk.ShownAd() != nullptr, r.fullScreen);
        // A full-screen ad is closed before the next row, which expects its own button to work
        // and, for banners, no ad shown. The 90 frames outlast the rewarded video, whose length
        // startDemo cut to 1, so the close comes after the reward is earned.
        if (r.fullScreen) {
            world.step(90); // the rewarded video runs to its end
            tap("AdClose");
            EXPECT_EQ(sdk.ShownAd(), nullptr);
        }
    }
    // The rewarded video is the last row, so its status is still on the label: "Showing Rewarded
    // Video" while it ran, changed to this by its end.
    EXPECT_EQ(status(), "Reward Granted");
    tap("MainMenu");
    EXPECT_EQ(world.scenes().ActiveSceneName(), "MainMenu");
}

} // namespace
} // namespace hg::test
