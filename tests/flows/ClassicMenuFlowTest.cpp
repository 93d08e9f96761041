// The real executable, headless, on the classic build: the bot taps its way through each classic menu into a
// level, and the menus run cleanly without it.
#include "support/ScratchDir.h"
#include <gtest/gtest.h>

#include "flows/ExeRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace hg::test {
namespace {

namespace fs = std::filesystem;

// Each case runs the executable as a child process and judges it by its exit code, its standard
// error and the preference file left in a scratch directory named after the case.
class ClassicMenuFlow : public ::testing::Test {
protected:
    void SetUp() override {
        dir = scratchPath("hg-classic-" +
                          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    using Run = ExeRun;
    // A fresh install each time: the preference file starts empty.
    Run run(const std::string& args) const {
        // Without this a second run in the same case would start with the unlocks and choices
        // saved by the first. It also means savedInt() reads what the latest run saved.
        fs::remove(dir / "prefs.json");
        return runExecutable(
            "--headless --build classic " + args + " --prefs '" + (dir / "prefs.json").string() + "'", dir);
    }
    int savedInt(const std::string& key) const { return test::savedInt(dir / "prefs.json", key); }

    fs::path dir;
};

TEST_F(ClassicMenuFlow, TheBotTapsThroughEachClassicMenuIntoItsLevel) {
    struct Row {
        const char* args;
        const char* arrives; // the log line of the level reached
        const char* savedKey;
        int saved;
    };
    // Landscapes count from 0, so 0 arrives in Level1 and 2 in Level3. The -1 in the last row is
    // the fallback of savedInt(): that path must leave "Current Level" unsaved.
    const Row rows[] = {
        {"--stage 1 --landscape 0", "ClassicMenuPilot: into Level1", "MaxStages", 3},
        {"--stage 1 --landscape 2", "ClassicMenuPilot: into Level3", "MaxGuns", 3},
        {"--scene Title --stage 3", "ClassicMenuPilot: into Level1", "Current Level", 3},
        {"--scene StageBrowser", "ClassicMenuPilot: into Level2", "Current Level", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.args);
        const Run r = run(std::string("--autoplay --max-seconds 2 ") + row.args);
        // The two-second limit can end the run before the level is decided, so the exit code is
        // only required not to be 2, the code for bad usage.
        EXPECT_NE(r.code, 2) << r.err;
        EXPECT_NE(r.err.find(row.arrives), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("engine errors"), std::string::npos) << r.err;
        EXPECT_EQ(savedInt(row.savedKey), row.saved);
    }
}

// There is no time limit here: the bot has to play all six waves, and the win must save the flag
// that unlocks stage 2.
TEST_F(ClassicMenuFlow, TheBotClearsStageOneFromTheClassicMenuAndFromTheTitleMenu) {
    for (const char* start : {"--landscape 0", "--scene Title"}) {
        SCOPED_TRACE(start);
        const Run r = run(std::string("--autoplay --strict --stage 1 ") + start);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.err.find("stage=1 landscape=Level1 waves=6 kills=20 result=won"), std::string::npos)
            << r.err;
        EXPECT_EQ(savedInt("Stage2UnlockFlag"), 1);
    }
}

TEST_F(ClassicMenuFlow, AClassicLevelPausesWhenTheGameGoesToTheBackground) {
    const Run r = run(std::string("--scene Level1 --script '") + HG_SOURCE_DIR +
                      "/tests/flows/scenarios/classic/background_pauses.txt'");
    // Exit code 0 and an unfinished level go together here, as the scenario decides the code and
    // not the level's result.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("result=unfinished"), std::string::npos) << r.err;
}

// The preference file is fresh, so no earlier win has unlocked stage 2. The bot must give the
// reason and must not report entering a level.
TEST_F(ClassicMenuFlow, AStageLockedInTheClassicMenuStopsTheBotWithTheReason) {
    const Run r = run("--autoplay --max-seconds 2 --stage 2 --landscape 1");
    EXPECT_NE(r.err.find("ClassicMenuPilot: stage 2 is locked in the classic menu"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("ClassicMenuPilot: into"), std::string::npos) << r.err;
}

TEST_F(ClassicMenuFlow, EachMenuRunsCleanlyWithoutTheBot) {
    for (const char* scene : {"ClassicMenu", "StageBrowser", "Title"}) {
        SCOPED_TRACE(scene);
        const Run r = run(std::string("--strict --max-seconds 1 --scene ") + scene);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err.find("has no style"), std::string::npos) << r.err;
    }
}

} // namespace
} // namespace hg::test
