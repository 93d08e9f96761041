// The game's own build from its first scene, in process: a fresh install through the consent question, the
// menus and the loading screen into a level; a second start that recalls the answer; and the bot going
// through the menus, clearing stages and coming back to the menu.
#include "app/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace hg::test {
namespace {

namespace fs = std::filesystem;

class MenuFlow : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratchPath("hg-menu-" +
                          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    app::AppOptions options() const {
        app::AppOptions o;
        o.headless = true;
        o.prefsPath = (dir / "prefs.json").string();
        return o;
    }

    struct Outcome {
        int code = -1;
        std::string summary;
        int errors = 0;
        std::string lastScene;
        int interstitials = 0; // shown, by the log
    };
    Outcome play(const app::AppOptions& o, std::function<void(engine::World&)> watch = {}) const {
        app::GameApp run(o);
        run.afterEachFrame = std::move(watch);
        Outcome out;
        out.code = run.run();
        out.summary = run.Summary();
        out.errors = run.world().ErrorCount();
        out.lastScene = run.world().scenes().ActiveSceneName();
        out.interstitials = run.world().log().Count("Ad shown: interstitial");
        return out;
    }

    engine::Preferences Saved() const {
        engine::Preferences p([](const std::string&) {});
        p.Open(dir / "prefs.json");
        return p;
    }

    fs::path dir;
};

// Each change of what the loading screen shows: the tip on top and the percentage.
struct LoadingLog {
    std::vector<std::pair<std::string, double>> tips; // tip object, game time it came up
    std::vector<std::string> percentages;

    void Observe(engine::World& w) {
        for (const char* tip : {"Tip1", "Tip2", "Tip3", "Tip4", "Tip5"}) {
            if (w.Find(tip) && (tips.empty() || tips.back().first != tip)) {
                tips.emplace_back(tip, w.time().time);
            }
        }
        if (engine::GameObject* g = w.Find("LoadingText")) {
            const std::string& t = g->GetComponent<engine::Text>()->text;
            if (percentages.empty() || percentages.back() != t) {
                percentages.push_back(t);
            }
        }
    }
};

TEST_F(MenuFlow, AFreshInstallAsksForConsentAndPlaysThroughTheMenusIntoTheDesert) {
    app::AppOptions o = options();
    o.scriptPath = std::string(HG_SOURCE_DIR) + "/tests/flows/scenarios/menu/fresh_start.txt";
    LoadingLog loading;
    const Outcome out = play(o, [&loading](engine::World& w) { loading.Observe(w); });
    EXPECT_EQ(out.code, app::kExitGoalReached) << out.summary;
    EXPECT_EQ(out.errors, 0);
    EXPECT_EQ(out.lastScene, "Level3");

    // The tips turn in order, one a second, until the level replaces the menu.
    ASSERT_GE(loading.tips.size(), 3u);
    for (std::size_t i = 0; i < loading.tips.size(); ++i) {
        EXPECT_EQ(loading.tips[i].first, "Tip" + std::to_string(i + 1));
        if (i > 0) {
            EXPECT_NEAR(loading.tips[i].second - loading.tips[i - 1].second, 1.0, 0.02) << i;
        }
    }
    // The bar's label follows the level's preparation, rising step by step.
    EXPECT_EQ(loading.percentages, (std::vector<std::string>{"0 %", "15 %", "30 %", "45 %", "60 %", "75 %"}));

    const engine::Preferences p = Saved();
    EXPECT_EQ(p.getInt("TermsShown", -1), 1);
    EXPECT_EQ(p.getInt("userConsent", -1), 1);
    EXPECT_EQ(p.getInt("EnvironmentPref", -1), 2);
}

TEST_F(MenuFlow, ASecondStartSkipsTheQuestionAndReachesTheMenuSevenSecondsLater) {
    {
        engine::Preferences p([](const std::string&) {});
        p.Open(dir / "prefs.json");
        p.setInt("TermsShown", 1);
        p.setInt("userConsent", 0);
        ASSERT_TRUE(p.save());
    }
    app::AppOptions o = options();
    o.maxSeconds = 8.0;
    bool asked = false;
    double menuAt = -1;
    const Outcome out = play(o, [&](engine::World& w) {
        if (auto* yes = w.Find("Yes"); yes && yes->GetComponent<engine::Button>()) {
            asked = true;
        }
        if (menuAt < 0 && w.scenes().ActiveSceneName() == "MainMenu") {
            menuAt = w.time().time;
        }
    });
    EXPECT_EQ(out.errors, 0);
    EXPECT_FALSE(asked) << "the question was answered on the first start";
    EXPECT_NEAR(menuAt, 7.0, 0.05);
    EXPECT_EQ(out.lastScene, "MainMenu");
}

TEST_F(MenuFlow, TheBotGoesThroughTheMenusAndClearsTwoStagesInARow) {
    app::AppOptions o = options();
    o.autoplay = true;
    o.consent = "yes";
    o.stage = 1;
    o.landscape = 2;
    o.stages = 2;
    const Outcome out = play(o);
    EXPECT_EQ(out.code, app::kExitGoalReached) << out.summary;
    EXPECT_EQ(out.errors, 0);
    // The summary tells of the last stage played; both were won.
    EXPECT_NE(out.summary.find("stage=2 landscape=Level3 waves=6 kills=20 result=won"), std::string::npos)
        << out.summary;
    EXPECT_NE(out.summary.find("stages=2/2"), std::string::npos) << out.summary;
    EXPECT_EQ(out.lastScene, "MainMenu") << "the bot leaves each won stage for the menu";
    EXPECT_EQ(out.interstitials, 2) << "one as the player leaves each win screen";
    const engine::Preferences p = Saved();
    EXPECT_EQ(p.getInt("Stage2UnlockFlag", -1), 1);
    EXPECT_EQ(p.getInt("Stage3UnlockFlag", -1), 1);
    EXPECT_EQ(p.getInt("EnvironmentPref", -1), 2);
    EXPECT_EQ(p.getInt("userConsent", -1), 1);
}

TEST_F(MenuFlow, TheBotGivesUpOnAStageThatIsStillLocked) {
    app::AppOptions o = options();
    o.autoplay = true;
    o.stage = 3;
    const Outcome out = play(o);
    EXPECT_EQ(out.code, app::kExitFailed);
    EXPECT_NE(out.summary.find("result=unfinished"), std::string::npos) << out.summary;
    EXPECT_NE(out.summary.find("stages=0/1"), std::string::npos) << out.summary;
    EXPECT_EQ(out.lastScene, "MainMenu");
    EXPECT_EQ(Saved().getInt("Stage3UnlockFlag", -1), 0);
}

// A recording of the whole way, from the consent question to the menu after the win, plays back alike.
TEST_F(MenuFlow, ARecordedRunThroughTheMenusReplaysToTheSameEnding) {
    app::AppOptions rec = options();
    rec.autoplay = true;
    rec.landscape = 1;
    rec.recordPath = (dir / "menus.replay").string();
    const Outcome recorded = play(rec);
    ASSERT_EQ(recorded.code, app::kExitGoalReached) << recorded.summary;

    app::AppOptions rep;
    rep.headless = true;
    rep.prefsPath = (dir / "replay-prefs.json").string();
    rep.replayPath = rec.recordPath;
    const Outcome replayed = play(rep);
    EXPECT_EQ(replayed.code, app::kExitGoalReached) << replayed.summary;
    EXPECT_EQ(replayed.summary + " stages=1/1", recorded.summary);
    EXPECT_EQ(replayed.lastScene, "MainMenu");
}

} // namespace
} // namespace hg::test
