/*
 * Drives the ads SDK through a simulated world, stepping frames by hand and reading back ad state,
 * events, on-screen objects, the request log and the text log. SdkScene builds the world, fetches
 * the SDK from it and, by default, initialises it. A test then sets latency and fill, creates ads,
 * attaches listeners, calls LoadAd and steps the world until the answer arrives. Settings have to
 * be in place before the LoadAd they are meant for, and listeners attached before the steps that
 * fire them. Closing goes through scripted clicks, so the overlay, the button and the input system
 * are exercised together.
 */
#include "support/TestWorld.h"

#include "engine/ads/AdsSdk.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace hg::engine;
using hg::test::TestWorld;

// Length of one simulated frame in seconds. The tests divide by it to turn seconds into a number
// of steps.
constexpr double kStep = 1.0 / 60.0;

// The world is declared before the SDK reference because members are initialised in declaration
// order and the reference is fetched from the world.
struct SdkScene {
    TestWorld world{kStep};
    AdsSdk& sdk = world.service<AdsSdk>();

    // Started as the game starts it once the player's consent is known.
    explicit SdkScene(bool started = true) {
        // Comes first because tests also use calls that name no world, such as Time::SetTimeScale.
        world.MakeCurrent();
        if (started) {
            sdk.initialize();
        }
    }
    // Steps until `done` holds; false when it never did within `seconds` of real time.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
        // The cast drops any fraction of a frame, and the added one makes up for it: one second
        // gives about 61 steps. The condition is tested before each step, so one that already
        // holds costs no frame.
        for (int i = 0; i < static_cast<int>(seconds / kStep) + 1; ++i) {
            if (done()) {
                return true;
            }
            world.step(1);
        }
        // The loop ends on a step, whose effect still has to be tested.
        return done();
    }
    // A failed ASSERT returns from this helper alone. The calling test carries on to its own
    // expectations, so a missing button can show up there as further failures.
    void PressClose(const FullScreenAd& ad) {
        Button* close = ad.Overlay().CloseButton();
        ASSERT_NE(close, nullptr);
        // Clicks the middle of the button's rectangle on screen, wherever the layout put it. The
        // click is only scripted here; the three frames below let the input system deliver it.
        world.service<InputSystem>().script().click(
            close->gameObject().GetComponent<RectTransform>()->ScreenRect().Center());
        world.step(3);
    }
    // Matches the whole string, not a part of it, and skips texts whose object or a parent of it
    // is inactive.
    bool AnyTextOnScreen(const std::string& s) const {
        for (auto& g : world.Objects()) {
            if (auto* t = g->GetComponent<Text>(); t && g->activeInHierarchy() && t->text == s) {
                return true;
            }
        }
        return false;
    }
};

// ---------------------------------------------------------------- latency

class AdLatency : public testing::TestWithParam<double> {};

// The answer comes after the latency in real time, also while the game's clock is frozen.
TEST_P(AdLatency, AnswerArrivesAfterTheLatencyOfRealTimeEvenWhilePaused) {
    SdkScene s;
    s.sdk.settings.loadLatency = GetParam();
    // Frozen before the first step, so that game time can be expected to be exactly zero at the
    // end.
    Time::SetTimeScale(0);
    s.world.step(1);
    auto ad = s.sdk.CreateInterstitial("unit/a");
    int loaded = 0;
    ad->onAdLoaded.AddListener([&] { ++loaded; });
    const double asked = s.world.time().unscaledTime;
    ad->LoadAd({});
    EXPECT_TRUE(ad->IsLoading());
    ASSERT_TRUE(s.StepUntil([&] { return ad->IsLoaded(); }));
    const double waited = s.world.time().unscaledTime - asked;
    // The answer is seen at a frame boundary, so it may come up to one frame late. For a latency
    // of 0.5 the wait must lie between 0.5 and about 0.5167 s; for 0 it may be a single frame. The
    // 1e-9 absorbs rounding in the summed frame times.
    EXPECT_GE(waited, GetParam() - 1e-9);
    EXPECT_LT(waited, GetParam() + kStep + 1e-9);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(s.world.time().time, 0.0); // the game's clock never moved
    // Half a second more, to show that the loaded event is not raised a second time.
    s.world.step(30);
    EXPECT_EQ(loaded, 1);
}

INSTANTIATE_TEST_SUITE_P(Latencies, AdLatency, testing::Values(0.0, 0.5, 2.0));

// ---------------------------------------------------------------- fill

struct FillCase {
    const char* name;
    AdFill fill;
    // Both bounds are inclusive, so equal bounds demand an exact count.
    int minLoaded, maxLoaded; // of 200 requests
};
// GoogleTest finds this overload by argument type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}
class AdFillRate : public testing::TestWithParam<FillCase> {};

TEST_P(AdFillRate, RequestsAreFilledAsTheSettingSays) {
    const auto p = GetParam();
    SdkScene s;
    s.sdk.settings.loadLatency = 0;
    s.sdk.settings.fill = p.fill;
    int loaded = 0, failed = 0;
    // Keeps the ads alive until their answers have come and their states have been counted.
    std::vector<std::shared_ptr<RewardedAd>> ads;
    for (int i = 0; i < 200; ++i) {
        auto ad = s.sdk.CreateRewarded("unit/r" + std::to_string(i));
        ad->onAdLoaded.AddListener([&] { ++loaded; });
        ad->onAdFailedToLoad.AddListener([&](const std::string& why) {
            ++failed;
            EXPECT_FALSE(why.empty());
        });
        ad->LoadAd({});
        ads.push_back(ad);
    }
    s.world.step(2);
    // Each request must end in one of the two events; an unanswered one would leave the sum short
    // of 200.
    EXPECT_EQ(loaded + failed, 200);
    EXPECT_GE(loaded, p.minLoaded);
    EXPECT_LE(loaded, p.maxLoaded);
    // Counts again from the ads' own states, so that the events and the states are shown to agree.
    const auto shown = std::count_if(ads.begin(), ads.end(), [](auto& a) { return a->IsLoaded(); });
    EXPECT_EQ(shown, loaded);
}

// The certain fills allow no deviation. For a chance of one half, 200 draws average 100 with a
// standard deviation of about 7, so 70 to 130 leaves more than four deviations on either side and
// a chance failure is very unlikely.
INSTANTIATE_TEST_SUITE_P(Fills, AdFillRate,
                         testing::Values(FillCase{"always", AdFill::Always(), 200, 200},
                                         FillCase{"never", AdFill::Never(), 0, 0},
                                         FillCase{"half", AdFill::WithChance(0.5f), 70, 130},
                                         FillCase{"none_by_chance", AdFill::WithChance(0.0f), 0, 0}));

TEST(AdFillRate, AUnitsOwnFillOverridesTheGeneralOneAndAFailedAdCanBeAskedAgain) {
    SdkScene s;
    s.sdk.settings.loadLatency = 0;
    // Set for one unit id only; the other unit still follows the general setting, which this test
    // leaves alone.
    s.sdk.SetFill("unit/dry", AdFill::Never());
    auto dry = s.sdk.CreateInterstitial("unit/dry");
    auto wet = s.sdk.CreateInterstitial("unit/wet");
    dry->LoadAd({});
    wet->LoadAd({});
    s.world.step(1);
    EXPECT_EQ(dry->state(), AdUnit::State::Failed);
    EXPECT_TRUE(wet->IsLoaded());
    // Show reports failure through its result when the ad has nothing loaded.
    EXPECT_FALSE(dry->Show());

    // The same ad object is used again: a failed load must not block a later one, and the new fill
    // must apply to it.
    s.sdk.SetFill("unit/dry", AdFill::Always());
    dry->LoadAd({});
    s.world.step(1);
    EXPECT_TRUE(dry->IsLoaded());
}

// ---------------------------------------------------------------- rewarded videos

struct WatchCase {
    const char* name;
    double closeAfter; // real seconds after the video opened; < 0: let it play to its end, then close
    bool rewarded;
};
void PrintTo(const WatchCase& c, std::ostream* os) {
    *os << c.name;
}
class RewardedWatch : public testing::TestWithParam<WatchCase> {};

// The close button is pressed through the input layer, as a player or the bot would.
TEST_P(RewardedWatch, RewardOnlyWhenWatchedToTheEnd) {
    const auto p = GetParam();
    SdkScene s;
    s.sdk.settings.loadLatency = 0;
    s.sdk.settings.rewardedLength = 3;
    Time::SetTimeScale(0); // the game is paused behind the video
    auto ad = s.sdk.CreateRewarded("unit/video");
    int rewards = 0, closed = 0, opened = 0;
    ad->onUserEarnedReward.AddListener([&](Reward) { ++rewards; });
    // The check inside the listener runs at the moment of closing, so it tests the order of the
    // two events and not just their totals.
    ad->onAdClosed.AddListener([&] {
        ++closed;
        EXPECT_EQ(rewards, p.rewarded ? 1 : 0); // the reward comes before the close
    });
    ad->onAdOpening.AddListener([&] { ++opened; });
    ad->LoadAd({});
    s.world.step(1);
    ASSERT_TRUE(ad->Show());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(s.sdk.ShownAd(), ad.get());

    if (p.closeAfter < 0) {
        // Four seconds of real time are allowed for a three-second video. Game time stands still
        // here, so the video has to advance on the unscaled clock to get there.
        ASSERT_TRUE(s.StepUntil([&] { return ad->RewardEarned(); }, 4));
        EXPECT_TRUE(s.AnyTextOnScreen("Reward earned - close the video"));
        EXPECT_FLOAT_EQ(ad->Overlay().ProgressBar()->FillAmount(), 1.0f);
        EXPECT_TRUE(ad->IsShowing()); // the player closes it
    } else {
        // A close after 2.8 s is about 168 of the video's 180 frames. The three frames stepped by
        // PressClose bring that to about 171, still short of the reward.
        s.world.step(static_cast<int>(p.closeAfter / kStep));
        EXPECT_GT(ad->Overlay().ProgressBar()->FillAmount(), 0.0f);
        EXPECT_LT(ad->Overlay().ProgressBar()->FillAmount(), 1.0f);
    }
    s.PressClose(*ad);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewards, p.rewarded ? 1 : 0);
    EXPECT_EQ(s.sdk.ShownAd(), nullptr);
    EXPECT_FALSE(ad->IsLoaded()); // spent
    // Five seconds are longer than the whole video, so a video that kept running after its close
    // would pay out within them and be caught.
    s.world.step(5 * 60);
    EXPECT_EQ(rewards, p.rewarded ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Watches, RewardedWatch,
                         testing::Values(WatchCase{"to_the_end", -1, true},
                                         WatchCase{"closed_at_once", 0.05, false},
                                         WatchCase{"closed_a_moment_before_the_end", 2.8, false}));

// ---------------------------------------------------------------- overlays

TEST(AdOverlayUi, FullScreenAdIsAMarkedOverlayAboveEverythingThatTakesThePointer) {
    SdkScene s;
    s.sdk.settings.loadLatency = 0;
    // A game button under the ad must not hear the taps meant for the ad.
    auto& gameCanvas = s.world.CreateGameObject("Game");
    // A high order for the game's own canvas, so that the ad has to exceed a real value and not
    // just the default.
    gameCanvas.AddComponent<Canvas>().sortingOrder = 100;
    gameCanvas.AddComponent<RectTransform>().Stretch();
    auto& under = s.world.CreateGameObject("Under", &gameCanvas.transform());
    under.AddComponent<RectTransform>().Stretch();
    under.AddComponent<Image>();
    int gameClicks = 0;
    under.AddComponent<Button>().onClick.AddListener([&] { ++gameClicks; });

    auto ad = s.sdk.CreateInterstitial("unit/i");
    ad->LoadAd({});
    s.world.step(1);
    ASSERT_TRUE(ad->Show());
    GameObject* root = ad->Overlay().Root();
    ASSERT_NE(root, nullptr);
    EXPECT_GT(root->GetComponent<Canvas>()->sortingOrder, 100);
    EXPECT_EQ(root->scene(), SceneManager::kPersistentScene);
    EXPECT_TRUE(s.AnyTextOnScreen("Ad"));
    EXPECT_TRUE(s.AnyTextOnScreen("Sample interstitial ad"));
    EXPECT_EQ(ad->Overlay().CloseButton()->gameObject().name, "AdClose");

    // Only one full-screen ad at a time.
    auto second = s.sdk.CreateInterstitial("unit/j");
    second->LoadAd({});
    s.world.step(1);
    EXPECT_FALSE(second->Show());

    // The point lies within the stretched game button. It must also miss the ad's close button,
    // because the ad is expected to stay open.
    s.world.service<InputSystem>().script().click({300, 300});
    s.world.step(3);
    EXPECT_EQ(gameClicks, 0);
    EXPECT_TRUE(ad->IsShowing());

    s.PressClose(*ad);
    EXPECT_FALSE(ad->IsShowing());
    EXPECT_FALSE(s.AnyTextOnScreen("Sample interstitial ad"));
    // The refused Show above did not use the ad up: it can be shown without loading again once the
    // first is closed.
    EXPECT_TRUE(second->Show());
}

TEST(AdOverlayUi, BannerAppearsWhenLoadedUnlessHiddenAndOutlivesSceneLoads) {
    SdkScene s;
    s.sdk.settings.loadLatency = 0.2;
    // Two empty scenes, there only so that one can replace the other near the end of the test.
    s.world.scenes().SetBuildList({{"A", [](World&) {}}, {"B", [](World&) {}}});
    s.world.scenes().LoadScene("A");
    s.world.step(1);

    auto top = s.sdk.CreateBanner("unit/top", AdSize::SmartBanner, AdPosition::Top);
    auto rect = s.sdk.CreateBanner("unit/rect", AdSize::MediumRectangle, AdPosition::BottomRight);
    top->LoadAd({});
    rect->LoadAd({});
    rect->Hide(); // before the load finishes
    EXPECT_TRUE(s.sdk.VisibleBanners().empty());
    // Thirty frames are 0.5 s, well past the latency of 0.2 s. Both banners have had time to load,
    // so the missing one is missing because of Hide.
    s.world.step(30);
    ASSERT_EQ(s.sdk.VisibleBanners(), std::vector<BannerView*>{top.get()});

    // The smart banner spans the top edge; the rectangle keeps its corner.
    const Rect r = top->Overlay()
                       .Root()
                       ->GetComponentInChildren<Image>()
                       ->gameObject()
                       .GetComponent<RectTransform>()
                       ->ScreenRect();
    // These numbers assume a test screen of 1280 by 720 with y growing upwards, so the top edge is
    // at 720 and the bottom at 0.
    EXPECT_NEAR(r.width, 1280, 1);
    EXPECT_NEAR(r.YMax(), 720, 1);

    rect->Show();
    top->Hide();
    ASSERT_EQ(s.sdk.VisibleBanners(), std::vector<BannerView*>{rect.get()});
    const Rect rr = rect->Overlay()
                        .Root()
                        ->GetComponentInChildren<Image>()
                        ->gameObject()
                        .GetComponent<RectTransform>()
                        ->ScreenRect();
    EXPECT_NEAR(rr.XMax(), 1280, 1);
    EXPECT_NEAR(rr.y, 0, 1);
    EXPECT_NEAR(rr.width, 300, 1);

    // The load gets two frames to take effect before the banner is looked at again.
    s.world.scenes().LoadScene("B");
    s.world.step(2);
    EXPECT_TRUE(rect->IsVisible());
    rect->Destroy();
    s.world.step(1);
    EXPECT_TRUE(s.sdk.VisibleBanners().empty());
}

// ---------------------------------------------------------------- the record

TEST(AdRequestLog, EveryRequestIsRecordedWithItsUnitAndTargeting) {
    SdkScene s;
    // The two requests differ in each of their three fields, so a record that took a value from
    // the wrong request would fail the comparison.
    const AdRequest personal{{"game"}, {"SIMULATOR", "device-7"}, false};
    const AdRequest plain{{"game", "hunting"}, {}, true};
    auto b = s.sdk.CreateBanner("unit/b", AdSize::Banner, AdPosition::Top);
    auto i = s.sdk.CreateInterstitial("unit/i");
    auto r = s.sdk.CreateRewarded("unit/r");
    b->LoadAd(personal);
    i->LoadAd(plain);
    i->LoadAd(plain); // ignored while the first one loads
    r->LoadAd(personal);

    // No frame has been stepped yet: a request is recorded during LoadAd, not when its answer
    // arrives.
    const auto& log = s.sdk.Requests();
    ASSERT_EQ(log.size(), 3u);
    // The entries refer to the requests above instead of copying them, which is fine as those live
    // to the end of the test.
    const struct {
        AdFormat format;
        const char* unit;
        const AdRequest& request;
    } want[] = {{AdFormat::Banner, "unit/b", personal},
                {AdFormat::Interstitial, "unit/i", plain},
                {AdFormat::Rewarded, "unit/r", personal}};
    for (std::size_t k = 0; k < 3; ++k) {
        // Adds the index to failure messages, which would otherwise not tell which of the records
        // differed.
        SCOPED_TRACE(k);
        EXPECT_EQ(log[k].format, want[k].format);
        EXPECT_EQ(log[k].unitId, want[k].unit);
        EXPECT_EQ(log[k].request.keywords, want[k].request.keywords);
        EXPECT_EQ(log[k].request.testDevices, want[k].request.testDevices);
        EXPECT_EQ(log[k].request.nonPersonalized, want[k].request.nonPersonalized);
    }
}

// Before the SDK is started the player's consent is not known: a load is refused and sends nothing.
TEST(AdRequestLog, NothingIsSentBeforeTheSdkIsInitialised) {
    SdkScene s(false);
    auto b = s.sdk.CreateBanner("unit/b", AdSize::Banner, AdPosition::Top);
    b->LoadAd({});
    // The condition never holds, so this just runs one second of frames, in which a delayed
    // request would show up. The result is not needed.
    s.StepUntil([] { return false; }, 1);
    EXPECT_TRUE(s.sdk.Requests().empty());
    EXPECT_EQ(b->state(), AdUnit::State::Idle);
    EXPECT_TRUE(s.world.log().contains("Ads SDK: load of unit/b refused: the SDK is not initialised"));
    // The refusal leaves the banner usable: once the SDK is started, the same object loads
    // normally.
    s.sdk.initialize();
    b->LoadAd({});
    EXPECT_EQ(s.sdk.Requests().size(), 1u);
    EXPECT_TRUE(s.StepUntil([&] { return b->state() == AdUnit::State::Loaded; }));
}

TEST(AdRequestLog, ALongSessionKeepsOnlyTheNewestRecords) {
    SdkScene s;
    std::vector<std::shared_ptr<InterstitialAd>> ads;
    // Goes 53 over the limit, so units 0 to 52 have to be dropped and unit 53 becomes the oldest
    // one kept.
    const std::size_t total = AdsSdk::kKeptRequests + 53;
    for (std::size_t k = 0; k < total; ++k) {
        ads.push_back(s.sdk.CreateInterstitial("unit/" + std::to_string(k)));
        ads.back()->LoadAd({});
    }
    // Fatal on a mismatch, because front and back below must not be called on an empty log.
    ASSERT_EQ(s.sdk.Requests().size(), AdsSdk::kKeptRequests);
    EXPECT_EQ(s.sdk.Requests().front().unitId, "unit/53");
    EXPECT_EQ(s.sdk.Requests().back().unitId, "unit/" + std::to_string(total - 1));
}

} // namespace
