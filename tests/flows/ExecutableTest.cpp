// The real executable, headless, on the game's own build: its usage errors, the level scenarios and the bot
// clearing the stages of every landscape. The level cases wait for the level scenes to be in the build.
#include "support/ScratchDir.h"
#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"

#include <fmt/format.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace hg::test {
namespace {

namespace fs = std::filesystem;

// Private to this file through the unnamed namespace. Including flows/ExeRun.h here would make the
// plain name ExeRun ambiguous with hg::test::ExeRun.
struct ExeRun {
    int code = -1;
    std::string err;
};

// Every case gets an empty scratch directory, where run() catches standard error and prefs()
// points the preference file. Runs within one case share that file until the case removes it,
// which is how progress carries from one stage to the next.
class Executable : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            // A slash, which gtest puts into the names of parameterised tests, would turn the name
            // into nested directories.
            c = c == '/' ? '_' : c;
        }
        dir = scratchPath("hg-exe-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Blocks until the process ends, then reads the whole capture. The shell truncates stderr.txt
    // on each call, so the result holds the output of this run alone. The code is -1 when there
    // was no normal exit.
    ExeRun run(const std::string& args) const {
        const fs::path err = dir / "stderr.txt";
        const std::string cmd =
            std::string("'") + HG_EXE + "' " + args + " > /dev/null 2> '" + err.string() + "'";
        const int status = std::system(cmd.c_str());
        ExeRun r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(err);
        std::stringstream s;
        s << in.rdbuf();
        r.err = s.str();
        return r;
    }

    // The quotes keep a path with spaces as one shell word.
    std::string prefs() const { return "--prefs '" + (dir / "prefs.json").string() + "'"; }

    // The level scenes are built by the content; until they are in the build the level cases wait.
    bool levelsBuilt() const {
        // This is a real short run on the case's own preference file, so callers that need a fresh
        // start remove that file afterwards. Only the missing-scene message counts as not built; a
        // run that fails in another way lets the level cases go on and report it.
        return run("--headless --max-seconds 0.1 --scene Level1 " + prefs()).err.find("There is no scene") ==
               std::string::npos;
    }

    int savedInt(const std::string& key) const {
        engine::Preferences p([](const std::string&) {});
        p.open(dir / "prefs.json");
        return p.getInt(key, -1);
    }

    // The path comes back unquoted, so callers put the quotes around it in the command line.
    static std::string scenario(const std::string& file) {
        return std::string(HG_SOURCE_DIR) + "/tests/flows/scenarios/level/" + file;
    }

    fs::path dir;
};

// Each row must be refused with code 2 and a message naming its own problem, so that one usage
// error can't stand in for another.
TEST_F(Executable, BadUsageExitsWithTwoAndSaysWhy) {
    struct Row {
        const char* args;
        const char* says;
    };
    // The stage counts from 1 to 3, while the bot's choices count from 0: with three last bullets,
    // --bullet 3 is already one past the end, and --landscape 3 is refused too.
    const Row rows[] = {
        {"--stage 0 --scene Level1", "the stage must be 1, 2 or 3"},
        {"--stage 2", "--stage needs a level"},
        {"--stage 1 --scene MainMenu", "needs a level scene"},
        {"--autoplay --scene AdsDemo", "--autoplay plays a level"},
        {"--landscape 1", "the bot's choices in the menus"},
        {"--autoplay --scene Level1 --weapon 2", "the bot's choices in the menus"},
        {"--autoplay --bullet 3", "--bullet 3: there are 3 last bullets"},
        {"--autoplay --landscape 3", "--landscape"},
        {"--autoplay --consent maybe", "--consent"},
        {"--build arcade", "--build"},
        {"--replay x --autoplay --scene Level1", "--replay plays a recorded run"},
        {"--no-such-option", "not expected"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.args);
        const ExeRun out = run(std::string("--headless ") + r.args + " " + prefs());
        EXPECT_EQ(out.code, 2) << out.err;
        EXPECT_NE(out.err.find(r.says), std::string::npos) << out.err;
    }
}

TEST_F(Executable, BotClearsEveryStageOfEveryLandscapeFromAFreshPreferenceFile) {
    if (!levelsBuilt()) {
        GTEST_SKIP() << "the level scenes are not in the main build yet";
    }
    for (int level = 1; level <= 3; ++level) {
        // Removed once per level and not per stage: stages 2 and 3 need the unlock flags that the
        // earlier wins saved. It also drops what the levelsBuilt() run may have left.
        fs::remove(dir / "prefs.json");
        for (int stage = 1; stage <= 3; ++stage) {
            SCOPED_TRACE(testing::Message() << "Level" << level << " stage " << stage);
            const ExeRun out = run(
                fmt::format("--headless --autoplay --scene Level{} --stage {} {}", level, stage, prefs()));
            EXPECT_EQ(out.code, 0) << out.err;
            // For level 3, stage 2 this looks for "stage=2 landscape=Level3 waves=6". The result
            // is looked up separately, so the kill count between them is not pinned here.
            EXPECT_NE(out.err.find(fmt::format("stage={} landscape=Level{} waves=6", stage, level)),
                      std::string::npos)
                << out.err;
            EXPECT_NE(out.err.find("result=won"), std::string::npos) << out.err;
            // Winning a stage unlocks the next one; stage 3 has no successor, so it has no flag to
            // check.
            if (stage == 1) {
                EXPECT_EQ(savedInt("Stage2UnlockFlag"), 1);
            } else if (stage == 2) {
                EXPECT_EQ(savedInt("Stage3UnlockFlag"), 1);
            }
        }
    }
}

// The scenarios carry their own expectations, and exit code 0 means they held. Each one starts
// from a removed preference file, so their order doesn't matter.
TEST_F(Executable, LevelScenariosHoldOnLevelOne) {
    if (!levelsBuilt()) {
        GTEST_SKIP() << "the level scenes are not in the main build yet";
    }
    for (const char* file : {"shoot_the_goat.txt", "do_nothing.txt", "pause_freezes_typing.txt",
                             "keyboard_fire.txt", "last_bullet_kill.txt"}) {
        SCOPED_TRACE(file);
        fs::remove(dir / "prefs.json");
        const ExeRun out =
            run("--headless --scene Level1 --stage 1 --script '" + scenario(file) + "' " + prefs());
        EXPECT_EQ(out.code, 0) << out.err;
    }
}

// The scope, the controls under one finger or two, and a pause during the last bullet, with the mouse and
// with fingers.
TEST_F(Executable, AimingScenariosHoldOnLevelOne) {
    if (!levelsBuilt()) {
        GTEST_SKIP() << "the level scenes are not in the main build yet";
    }
    struct Row {
        const char* file;
        const char* input;
    };
    // A scenario listed twice runs once with each kind of input, and the trace names both so a
    // failure shows which one broke.
    const Row rows[] = {
        {"slider_leaves_the_view.txt", "mouse"},
        {"slider_leaves_the_view.txt", "touch"},
        {"two_fingers.txt", "touch"},
        {"tame_death_hides_the_scope.txt", "mouse"},
        {"pause_in_slow_motion.txt", "mouse"},
        {"pause_in_slow_motion.txt", "touch"},
        {"background_in_slow_motion.txt", "mouse"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.file) + " " + r.input);
        fs::remove(dir / "prefs.json");
        const ExeRun out = run(std::string("--headless --scene Level1 --stage 1 --input ") + r.input +
                               " --script '" + scenario(r.file) + "' " + prefs());
        EXPECT_EQ(out.code, 0) << out.err;
    }
}

// The phone's way: one finger drags to look and taps the on-screen controls.
TEST_F(Executable, AFingerAloneClearsAStage) {
    if (!levelsBuilt()) {
        GTEST_SKIP() << "the level scenes are not in the main build yet";
    }
    fs::remove(dir / "prefs.json");
    // The bot plays through touch input here, and the stage must still be won.
    const ExeRun out = run("--headless --scene Level1 --stage 1 --autoplay --input touch " + prefs());
    EXPECT_EQ(out.code, 0) << out.err;
    EXPECT_NE(out.err.find("result=won"), std::string::npos) << out.err;
}

// The play command's start: the first scene of the build, its consent question, then the menus.
TEST_F(Executable, AFreshStartGoesThroughConsentAndTheMenusIntoTheChosenLevel) {
    const std::string file = std::string(HG_SOURCE_DIR) + "/tests/flows/scenarios/menu/fresh_start.txt";
    fs::remove(dir / "prefs.json");
    const ExeRun out = run("--headless --script '" + file + "' " + prefs());
    // The scenario's own expectations decide the exit code, so the steps through consent and menus
    // are checked there.
    EXPECT_EQ(out.code, 0) << out.err;
}

// The replay is given only the recording, without scene, stage or seed, so whatever it needs to
// reach the same ending must come from that file.
TEST_F(Executable, ReplayOfABotRunOnLevelOneEndsInTheSameSummaryLine) {
    if (!levelsBuilt()) {
        GTEST_SKIP() << "the level scenes are not in the main build yet";
    }
    const std::string file = (dir / "run.replay").string();
    const ExeRun recorded =
        run("--headless --autoplay --scene Level1 --stage 1 --seed 5 --record '" + file + "' " + prefs());
    const ExeRun replayed = run("--headless --replay '" + file + "'");
    // Takes the last "summary: " up to the end of its line: from "a\nsummary: x\nb" it gives
    // "summary: x". With no newline after it, the count is larger than the rest of the string and
    // substr stops at the end. With no summary at all the result is empty.
    auto summaryOf = [](const std::string& err) {
        const auto at = err.rfind("summary: ");
        return at == std::string::npos ? std::string() : err.substr(at, err.find('\n', at) - at);
    };
    // Two runs without a summary would compare equal as empty strings, so the recorded one must
    // exist first.
    ASSERT_FALSE(summaryOf(recorded.err).empty()) << recorded.err;
    EXPECT_EQ(summaryOf(replayed.err), summaryOf(recorded.err)) << replayed.err;
    EXPECT_EQ(replayed.code, recorded.code);
}

} // namespace
} // namespace hg::test
