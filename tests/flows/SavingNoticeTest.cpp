// What the player sees when progress cannot be saved: a notice over the scene, once, while play goes on;
// and a second copy of the game on the same save, which says so first and writes nothing.
#include "app/GameApp.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PrefsService.h"
#include "engine/ui/GuiSystem.h"
#include "engine/ui/ToastService.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace hg::test {
namespace {

namespace fs = std::filesystem;

class SavingNotice : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratchPath("hg-notice-" +
                          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    app::AppOptions options(const fs::path& prefs, double seconds) const {
        app::AppOptions o;
        o.headless = true;
        o.prefsPath = prefs.string();
        o.maxSeconds = seconds;
        return o;
    }

    // Frame by frame: the notice shown, and whether the GUI pass drew it.
    struct Watch {
        int appearances = 0;
        int framesDrawn = 0;
        std::string text;
        std::string previous;
        void operator()(engine::World& w) {
            const std::string& now = w.service<engine::ToastService>().text();
            if (!now.empty() && previous.empty()) {
                ++appearances;
                text = now;
            }
            previous = now;
            const auto& cmds = w.service<engine::GuiSystem>().Commands();
            if (!now.empty() &&
                std::any_of(cmds.begin(), cmds.end(), [&](const auto& c) { return c.text == now; })) {
                ++framesDrawn;
            }
        }
    };

    fs::path dir;
};

TEST_F(SavingNotice, FailingSavesAreShownOnceWhilePlayGoesOn) {
    // A file where the save's folder should be: every save of the run fails.
    std::ofstream(dir / "blocker") << "not a folder";
    // The bot answers the consent question and plays on: there is always something to save.
    app::AppOptions o = options(dir / "blocker" / "prefs.json", 12.0);
    o.autoplay = true;
    app::GameApp run(o);
    Watch watch;
    run.afterEachFrame = [&watch](engine::World& w) { watch(w); };
    run.run();

    EXPECT_EQ(watch.appearances, 1) << "the saves fail every frame; the player is told once";
    EXPECT_NE(watch.text.find("cannot be saved (not a directory)"), std::string::npos) << watch.text;
    EXPECT_GT(watch.framesDrawn, 60) << "drawn over the scene for seconds";
    EXPECT_GE(run.world().time().unscaledTime, 11.9) << "play went on to the end";
    EXPECT_EQ(run.world().log().Count("could not save"), 1);
}

TEST_F(SavingNotice, ASecondCopyOfTheGameSaysSoFirstAndSavesNothing) {
    const fs::path file = dir / "prefs.json";
    engine::Preferences first([](const std::string&) {});
    first.Open(file);
    first.setInt("Stage2UnlockFlag", 1);
    ASSERT_TRUE(first.save());
    std::stringstream before;
    before << std::ifstream(file).rdbuf();

    // The bot answers the consent question, which this copy would otherwise save.
    app::AppOptions o = options(file, 4.0);
    o.autoplay = true;
    app::GameApp run(o);
    Watch watch;
    run.afterEachFrame = [&watch](engine::World& w) { watch(w); };
    run.run();

    const auto& lines = run.world().log().lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("in use by another running game"), std::string::npos) << lines.front();
    EXPECT_EQ(watch.appearances, 1);
    EXPECT_NE(watch.text.find("already running"), std::string::npos) << watch.text;
    EXPECT_GT(watch.framesDrawn, 0);
    std::stringstream after;
    after << std::ifstream(file).rdbuf();
    EXPECT_EQ(after.str(), before.str()) << "the first game's file is untouched";
    EXPECT_EQ(run.world().service<engine::PrefsService>().store().getInt("TermsShown"), 1) << "it did play";
}

} // namespace
} // namespace hg::test
