/*
 * Drives the ad plug-in and the static facade in front of it against a simulated SDK, then checks
 * the SDK's request log, the banners on screen and the full-screen ad shown. Each test builds its
 * own AdsScene, which makes its world current and resets the ad unit ids. An answer takes 0.1 s
 * and the world runs 60 frames a second, so a request is still pending until Settle has run its 12
 * frames. The tests go from single placements through consent and the removeAds preference to the
 * facade, where tables of cases pair a call with the banners or rewards it must leave.
 */
#include "AdsFixture.h"

#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/World.h"
#include "game/ads/QuillonAdsHelperClass.h"

namespace hg::test {
namespace {

using engine::AdFormat;
using engine::AdPosition;
using engine::AdSize;
using game::MediationSettings;
using Ads = game::QuillonAdsHelperClass;
using Units = std::set<std::string>;

// Counts the reward-complete calls it hears.
struct RewardListener {
    int unlocks = 0;
    void Unlock() { ++unlocks; }
};

// Banners are kept by ad unit id. The second load names the same unit with another size and place,
// and the single request and the unchanged size show that it had no effect. The rectangle goes
// through its own calls but is kept in the same map, under the id from the settings.
TEST(AdPlugin, KeepsOneBannerPerUnitAndTheRectangleUnderItsOwnUnit) {
    AdsScene s;
    s.plugin->LoadBanner("unit/x", AdSize::Banner, AdPosition::Top);
    s.plugin->LoadBanner("unit/x", AdSize::SmartBanner, AdPosition::Bottom); // left alone
    s.plugin->LoadRectangle(AdPosition::BottomRight);
    s.Settle();
    ASSERT_EQ(s.plugin->Banners().size(), 2u);
    EXPECT_EQ(s.RequestsFor("unit/x"), 1);
    EXPECT_EQ(s.plugin->Banners().at("unit/x")->size(), AdSize::Banner);
    const auto& rect = *s.plugin->Banners().at(MediationSettings::rectangleAdUnitId);
    EXPECT_EQ(rect.size(), AdSize::MediumRectangle);
    EXPECT_EQ(rect.position(), AdPosition::BottomRight);
    EXPECT_EQ(s.VisibleBanners(), (Units{"unit/x", MediationSettings::rectangleAdUnitId}));

    s.plugin->HideBanner("unit/x");
    s.plugin->HideRectangle();
    s.plugin->ShowBanner("unit/none"); // no banner for it: nothing
    EXPECT_TRUE(s.VisibleBanners().empty());
    s.plugin->ShowRectangle();
    EXPECT_EQ(s.VisibleBanners(), Units{MediationSettings::rectangleAdUnitId});
}

// A repeated load is ignored both while the first is pending and once it has arrived. Closing the
// ad is what frees the unit: the second request appears without another load call from the test.
TEST(AdPlugin, AsksForAnInterstitialAgainOnlyOnceTheLastOneIsClosed) {
    AdsScene s;
    s.plugin->LoadInterstitial("unit/i");
    s.plugin->LoadInterstitial("unit/i"); // still loading
    s.Settle();
    s.plugin->LoadInterstitial("unit/i"); // loaded
    EXPECT_EQ(s.RequestsFor("unit/i"), 1);

    s.plugin->ShowInterstitial("unit/i", false);
    ASSERT_NE(s.sdk.ShownAd(), nullptr);
    s.PressAdClose();
    EXPECT_EQ(s.RequestsFor("unit/i"), 2);
    s.Settle();
    EXPECT_TRUE(s.plugin->Interstitials().at("unit/i")->IsLoaded());
}

TEST(AdPlugin, AnInterstitialNotYetLoadedIsShownOnArrivalOnlyWhenAskedTo) {
    for (bool afterLoading : {false, true}) {
        SCOPED_TRACE(afterLoading);
        // A new scene for each pass, so that an ad loaded in one cannot be shown in the other.
        AdsScene s;
        s.plugin->ShowInterstitial("unit/i", afterLoading);
        s.Settle();
        // Nothing was loaded beforehand, so an ad on screen here can only have come from the show
        // call itself, waiting for its answer.
        EXPECT_EQ(s.sdk.ShownAd() != nullptr, afterLoading);
    }
}

TEST(AdPlugin, RewardedVideoIsAskedForOnceAndAgainAfterEveryClose) {
    AdsScene s;
    s.plugin->LoadRewarded("unit/r");
    s.plugin->LoadRewarded("unit/r");
    EXPECT_FALSE(s.plugin->IsRewardedLoaded("unit/r"));
    s.Settle();
    EXPECT_TRUE(s.plugin->IsRewardedLoaded("unit/r"));
    EXPECT_EQ(s.RequestsFor("unit/r"), 1);
    s.plugin->ShowRewarded("unit/r");
    s.PressAdClose(); // early: no reward, but a new video is on its way
    EXPECT_EQ(s.RequestsFor("unit/r"), 2);
    // Pressing close runs 3 frames, 0.05 s, which is less than the 0.1 s an answer takes: the new
    // video is requested but not there yet.
    EXPECT_FALSE(s.plugin->IsRewardedLoaded("unit/r"));
    s.Settle();
    EXPECT_TRUE(s.plugin->IsRewardedLoaded("unit/r"));
}

TEST(AdPlugin, TheFirstPluginStaysAcrossScenesAndALaterCopyGoes) {
    AdsScene s;
    auto* first = s.plugin;
    // The next scene creates an AdPlugin of its own, as happens when a scene that contains one is
    // entered again. The older one must win, because it holds the loaded ads; it survives the load
    // by living in the persistent scene.
    s.world.scenes().SetBuildList(
        {{"Next", [](engine::World& w) { w.CreateGameObject("AdPlugin").AddComponent<game::AdPlugin>(); }}});
    s.world.scenes().LoadScene("Next");
    s.world.step(2);
    EXPECT_EQ(game::AdPlugin::instance(), first);
    EXPECT_EQ(first->gameObject().scene(), engine::SceneManager::kPersistentScene);
    EXPECT_EQ(s.world.FindObjectsOfType<game::AdPlugin>().size(), 1u);
}

// ---------------------------------------------------------------- consent

// Until the SDK is started with the player's answer, nothing is asked for and nothing kept that would stop
// the placement from loading once it is.
TEST(AdPlugin, LoadsBeforeTheConsentIsKnownAreSkippedAndLeaveNothingBehind) {
    // The plug-in exists but the SDK is not started, the state before the player has answered.
    AdsScene s(true, false);
    s.plugin->LoadBanner("unit/x", AdSize::Banner, AdPosition::Top);
    s.plugin->LoadInterstitial("unit/i");
    s.plugin->LoadRewarded("unit/r");
    Ads::LoadAllAds();
    s.Settle();
    EXPECT_TRUE(s.sdk.Requests().empty());
    EXPECT_TRUE(s.plugin->Banners().empty());
    EXPECT_TRUE(s.plugin->Interstitials().empty());
    EXPECT_TRUE(s.plugin->RewardedAds().empty());
    EXPECT_TRUE(s.world.log().contains(
        "Ads: banner of unit/x skipped: the ads start once the player's consent is known"));
    s.plugin->Initialize(false);
    s.plugin->LoadBanner("unit/x", AdSize::Banner, AdPosition::Top);
    // A banner kept from the skipped call would make this one a repeat and leave the count at 0.
    // The two counts below come from Initialize, which loads the standard placements itself.
    EXPECT_EQ(s.RequestsFor("unit/x"), 1);
    EXPECT_EQ(s.RequestsFor(MediationSettings::smartBannerAdUnitId), 1);
    EXPECT_EQ(s.RequestsFor(MediationSettings::rewardedAdUnitId), 1);
}

class ConsentOnRequests : public testing::TestWithParam<bool> {};

// Initialising loads every placement; every request carries the keyword, the test devices and the
// non-personalised flag exactly when consent was declined.
TEST_P(ConsentOnRequests, NonPersonalisedExactlyWhenDeclined) {
    const bool consent = GetParam();
    AdsScene s;
    s.plugin->Initialize(consent);
    EXPECT_TRUE(s.sdk.Initialized());
    EXPECT_EQ(s.sdk.Consent(), consent);
    EXPECT_EQ(MediationSettings::userConsent, consent);

    // In the order they are requested: the loop compares by position, so reordering the loads in
    // Initialize fails the test. The simple, adaptive and rectangle banners are not among them.
    const std::vector<std::pair<AdFormat, std::string>> want{
        {AdFormat::Interstitial, MediationSettings::cpInterstial},
        {AdFormat::Interstitial, MediationSettings::videoInterstial},
        {AdFormat::Banner, MediationSettings::smartBannerAdUnitId},
        {AdFormat::Rewarded, MediationSettings::rewardedAdUnitId}};
    // Later loads carry the same targeting.
    Ads::LoadRectBanner();
    const auto& log = s.sdk.Requests();
    // Four from Initialize and one from LoadRectBanner. The fifth has no entry in the list above,
    // so only its targeting is checked.
    ASSERT_EQ(log.size(), want.size() + 1);
    for (std::size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(log[i].unitId);
        if (i < want.size()) {
            EXPECT_EQ(log[i].format, want[i].first);
            EXPECT_EQ(log[i].unitId, want[i].second);
        }
        EXPECT_EQ(log[i].request.keywords, std::vector<std::string>{"game"});
        // The second id is the one the fixture puts in the settings.
        EXPECT_EQ(log[i].request.testDevices, (std::vector<std::string>{"SIMULATOR", "device-under-test"}));
        EXPECT_EQ(log[i].request.nonPersonalized, !consent);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentOnRequests, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "agreed" : "declined"; });

// ---------------------------------------------------------------- removeAds

TEST(RemoveAds, SuppressesEveryBannerAndInterstitialButNotRewardedVideos) {
    AdsScene s;
    // A banner that was up before the flag was set is not even hidden any more.
    Ads::LoadSimpleBanner();
    s.Settle();
    // Forget the request for the simple banner, so that the log below holds only what was asked
    // for with the flag set.
    s.sdk.ClearRequests();
    s.SetPref("removeAds", 1);

    s.plugin->Initialize(true);
    // Wrapped in std::function because the last entry captures the scene. That entry goes straight
    // to the plug-in, past the facade, and asks to be shown on arrival, so the flag has to hold
    // there too.
    const std::function<void()> suppressed[] = {
        Ads::LoadSmartBanner,    Ads::ShowSmartBanner,
        Ads::LoadSimpleBanner,   Ads::LoadAdpativeBanner,
        Ads::ShowAdaptiveBanner, Ads::LoadRectBanner,
        Ads::ShowRectBanner,     Ads::HideAllBannerAds,
        Ads::HideSimpleBanner,   Ads::ShowVideoAd,
        Ads::ShowCpAd,           [&] { s.plugin->ShowInterstitial(MediationSettings::cpInterstial, true); }};
    for (auto& call : suppressed) {
        call();
    }
    s.Settle();
    // HideAllBannerAds and HideSimpleBanner were both called, yet the banner is still up: the flag
    // stops hiding as well as loading and showing.
    EXPECT_EQ(s.VisibleBanners(), Units{MediationSettings::simpleBannerAdUnitId});
    EXPECT_EQ(s.sdk.ShownAd(), nullptr);
    // Of the placements Initialize loads, the rewarded video alone gets through.
    ASSERT_EQ(s.sdk.Requests().size(), 1u);
    EXPECT_EQ(s.sdk.Requests()[0].unitId, MediationSettings::rewardedAdUnitId);

    RewardListener l;
    EXPECT_TRUE(Ads::IsRewardedAvailable());
    Ads::ShowRewardedVideo(&l, &RewardListener::Unlock);
    // Six seconds at 60 frames each, enough for the video to reach its reward before it is closed.
    s.world.step(6 * 60);
    s.PressAdClose();
    EXPECT_EQ(l.unlocks, 1);
}

// ---------------------------------------------------------------- the facade

struct BannerCase {
    const char* name;
    void (*op)();
    Units visible; // filled in from the settings below
};
// GoogleTest calls this to name the case in its messages, where it would otherwise print the bytes
// of the struct.
void PrintTo(const BannerCase& c, std::ostream* os) {
    *os << c.name;
}
class FacadeBanners : public testing::TestWithParam<BannerCase> {};

// The smart banner and the rectangle are up; every other banner is loaded and hidden.
TEST_P(FacadeBanners, LoadingOrShowingABannerHidesAllFourFirstButTheRectangleHidesNothing) {
    const auto p = GetParam();
    AdsScene s;
    // The order matters. Each of the first three hides the others and then comes up itself, so the
    // smart banner, loaded last of them, is the one left; the rectangle hides nothing and joins
    // it. Moving the smart banner up would change the starting point of every case.
    Ads::LoadSimpleBanner();
    Ads::LoadAdpativeBanner();
    Ads::LoadSmartBanner();
    Ads::LoadRectBanner();
    s.Settle();
    ASSERT_EQ(s.VisibleBanners(),
              (Units{MediationSettings::smartBannerAdUnitId, MediationSettings::rectangleAdUnitId}));

    p.op();
    // The cases hold short names because they are created before a scene has set the ad unit ids.
    // They are translated here, once the ids are in place; a name other than the first three means
    // the rectangle.
    Units want;
    for (const auto& u : p.visible) {
        want.insert(u == "smart"      ? MediationSettings::smartBannerAdUnitId
                    : u == "simple"   ? MediationSettings::simpleBannerAdUnitId
                    : u == "adaptive" ? MediationSettings::adaptiveBannerAdUnit
                                      : MediationSettings::rectangleAdUnitId);
    }
    EXPECT_EQ(s.VisibleBanners(), want);
}

// Each case starts from smart and rectangle visible. ShowSmartBanner therefore also shows that the
// rectangle is hidden along with the banners, and ShowRectBanner that the smart one stays.
INSTANTIATE_TEST_SUITE_P(
    Placements, FacadeBanners,
    testing::Values(BannerCase{"ShowSmartBanner", Ads::ShowSmartBanner, {"smart"}},
                    BannerCase{"ShowSimpleBanner", Ads::ShowSimpleBanner, {"simple"}},
                    BannerCase{"ShowAdaptiveBanner", Ads::ShowAdaptiveBanner, {"adaptive"}},
                    BannerCase{"LoadSimpleBanner", Ads::LoadSimpleBanner, {}}, // kept one: hidden, not shown
                    BannerCase{"ShowRectBanner", Ads::ShowRectBanner, {"smart", "rect"}},
                    BannerCase{"HideRectangleAd", Ads::HideRectangleAd, {"smart"}},
                    BannerCase{"HideSmartBanner", Ads::HideSmartBanner, {"rect"}},
                    BannerCase{"HideAllBannerAds", Ads::HideAllBannerAds, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct WatchCase {
    const char* name;
    bool loaded;
    // Measured against a video of 2 s: 1.0 closes it halfway, and a negative value runs it past
    // its end.
    double closeAfter; // seconds; < 0: to the end
    int unlocks;
};
void PrintTo(const WatchCase& c, std::ostream* os) {
    *os << c.name;
}
class FacadeRewardedVideo : public testing::TestWithParam<WatchCase> {};

TEST_P(FacadeRewardedVideo, TheRewardActionRunsOnlyForAVideoWatchedToItsReward) {
    const auto p = GetParam();
    AdsScene s;
    s.sdk.settings.rewardedLength = 2;
    if (!p.loaded) {
        // Has to be set before the load below, whose request then comes back without an ad.
        s.sdk.settings.fill = engine::AdFill::Never();
    }
    Ads::LoadRewardedVideo();
    s.Settle();
    EXPECT_EQ(Ads::IsRewardedAvailable(), p.loaded);

    RewardListener l;
    Ads::ShowRewardedVideo(&l, &RewardListener::Unlock);
    EXPECT_EQ(s.sdk.ShownAd() != nullptr, p.loaded);
    if (p.loaded) {
        // Either 150 frames, 2.5 s and so past the 2 s video, or 1.0 * 60 = 60 frames, 1 s and so
        // short of the reward.
        s.world.step(p.closeAfter < 0 ? 150 : static_cast<int>(p.closeAfter * 60));
        s.PressAdClose();
    }
    EXPECT_EQ(l.unlocks, p.unlocks);
    // The earned mark is cleared once the ad is closed; left set, it could pay out for the next
    // video closed early.
    EXPECT_FALSE(s.plugin->RewardEarned());
    // The action stays in the callback: the next video watched to its end calls it again.
    EXPECT_TRUE(s.plugin->rewardComplete.contains(&l, &RewardListener::Unlock));
}

INSTANTIATE_TEST_SUITE_P(Watches, FacadeRewardedVideo,
                         testing::Values(WatchCase{"watched", true, -1, 1},
                                         WatchCase{"closed_early", true, 1.0, 0},
                                         WatchCase{"not_loaded", false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdFacade, WithoutAPluginEveryCallIsLoggedAndSkipped) {
    // The SDK is started and only the plug-in is absent, so the empty request log is due to that
    // alone.
    AdsScene s(false);
    Ads::LoadAllAds();
    Ads::ShowSmartBanner();
    Ads::ShowRewardedVideo();
    EXPECT_FALSE(Ads::IsRewardedAvailable());
    EXPECT_TRUE(s.sdk.Requests().empty());
    EXPECT_TRUE(s.world.log().contains("No ad plug-in: ShowRewardedVideo skipped"));
    // A missing plug-in is reported as an ordinary message, not an error.
    EXPECT_EQ(s.world.ErrorCount(), 0);
}

} // namespace
} // namespace hg::test
