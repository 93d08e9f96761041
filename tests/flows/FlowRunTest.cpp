// Whole runs of the game loop on the flow level: the bot, the scenarios, the recorder and the replay, read
// through the run's summary line, its exit code and the saved preference file.
#include "flows/ExeRun.h"
#include "flows/FlowLevel.h"
#include "support/ScratchDir.h"

#include "app/GameApp.h"
#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

namespace hg::test {
namespace {

namespace fs = std::filesystem;

// Plays the game loop inside the test process on the small scenes of flowBuildList(), not through
// the executable. A case fills in options(), hands them to play() and checks the Outcome; files in
// the scratch directory carry preferences, scenarios and recordings from one run to the next.
class FlowRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            if (c == '/') {
                // Parameterised names hold slashes: "Scenarios/FlowScenario_..." becomes
                // "Scenarios_FlowScenario_...", a single directory name.
                c = '_';
            }
        }
        dir = scratchPath("hg-flow-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs made from these options share one preference file, so a later run in the same case sees
    // what an earlier one saved.
    app::AppOptions options(const std::string& scene = "Level1", int stage = 1) const {
        app::AppOptions o;
        o.headless = true;
        o.prefsPath = (dir / "prefs.json").string();
        o.scene = scene;
        o.stage = stage;
        return o;
    }

    struct Outcome {
        int code = -1;
        std::string summary;
        int errors = 0;
    };
    // Builds a new GameApp for each call and copies the results out before it is destroyed. The
    // summary and the error count are read only after run() has returned.
    Outcome play(const app::AppOptions& o) const {
        app::GameApp run(o, flowBuildList());
        Outcome out;
        out.code = run.run();
        out.summary = run.Summary();
        out.errors = run.world().ErrorCount();
        return out;
    }

    // The value saved in the run's preference file, as a fresh start of the game reads it.
    int savedInt(const std::string& key) const { return test::savedInt(dir / "prefs.json", key); }

    // This path goes straight into the options without a shell, so it needs no quotes.
    static std::string scenario(const std::string& file) {
        return std::string(HG_SOURCE_DIR) + "/tests/flows/scenarios/level/" + file;
    }

    fs::path dir;
};

// The preference file is not removed between the stages: the flag saved by winning stage 1 is
// there when stage 2 starts, and likewise for stage 3.
TEST_F(FlowRun, BotClearsTheThreeStagesInTurnFromAFreshPreferenceFile) {
    struct Row {
        int stage;
        const char* unlock; // the flag the stage's completion saves
        int kills;
    };
    // Quotas 1+2+2+4+5+6 per stage.
    const Row rows[] = {{1, "Stage2UnlockFlag", 20}, {2, "Stage3UnlockFlag", 20}, {3, nullptr, 20}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stage);
        app::AppOptions o = options("Level2", r.stage);
        o.autoplay = true;
        const Outcome out = play(o);
        EXPECT_EQ(out.code, app::kExitGoalReached) << out.summary;
        EXPECT_EQ(out.errors, 0);
        EXPECT_NE(out.summary.find(
                      fmt::format("stage={} landscape=Level2 waves=6 kills={} result=won", r.stage, r.kills)),
                  std::string::npos)
            << out.summary;
        if (r.unlock) {
            EXPECT_EQ(savedInt(r.unlock), 1);
        }
        // The saved landscape is the level's, so "Restart" reloads it.
        EXPECT_EQ(savedInt("EnvironmentPref"), 1);
    }
    // Read again after the last stage, to show that the later runs kept the flags saved earlier.
    EXPECT_EQ(savedInt("Stage2UnlockFlag"), 1);
    EXPECT_EQ(savedInt("Stage3UnlockFlag"), 1);
}

// The exit code and the level's result are separate: shoot_the_goat.txt fails the level, yet the
// run reaches its goal because the scenario expected that.
struct ScenarioCase {
    const char* file;
    int code;           // exit code of the run
    const char* result; // the level's result in the summary
};

class FlowScenario : public FlowRun, public ::testing::WithParamInterface<ScenarioCase> {};

TEST_P(FlowScenario, EndsAsItsExpectationsSay) {
    const ScenarioCase& c = GetParam();
    app::AppOptions o = options();
    o.scriptPath = scenario(c.file);
    const Outcome out = play(o);
    EXPECT_EQ(out.code, c.code) << out.summary;
    EXPECT_NE(out.summary.find(std::string("result=") + c.result), std::string::npos) << out.summary;
    // Holds for the failing scenario too: an expectation that isn't met must not show up as an
    // engine error.
    EXPECT_EQ(out.errors, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, FlowScenario,
    ::testing::Values(ScenarioCase{"shoot_the_goat.txt", app::kExitGoalReached, "failed"},
                      ScenarioCase{"do_nothing.txt", app::kExitGoalReached, "failed"},
                      ScenarioCase{"pause_freezes_typing.txt", app::kExitGoalReached, "unfinished"},
                      ScenarioCase{"background_pauses.txt", app::kExitGoalReached, "unfinished"},
                      ScenarioCase{"typing_goes_on.txt", app::kExitFailed, "unfinished"}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in a test name, so the extension
        // goes: "do_nothing.txt" becomes "do_nothing".
        std::string n = info.param.file;
        return n.substr(0, n.find('.'));
    });

TEST_F(FlowRun, AnExpectationThatDoesNotHoldFailsTheRun) {
    const fs::path file = dir / "wrong.txt";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // run reads it. The run starts in Level1 and nothing in the script leaves it, so Level3 can't
    // appear in time.
    std::ofstream(file) << "wait 0.5\nexpect-scene Level3 within 1\n";
    app::AppOptions o = options();
    o.scriptPath = file.string();
    EXPECT_EQ(play(o).code, app::kExitFailed);
}

TEST_F(FlowRun, ReplayOfARecordedBotRunEndsInTheSameSummaryLine) {
    app::AppOptions rec = options("Level1", 1);
    rec.autoplay = true;
    rec.seed = 7;
    rec.recordPath = (dir / "run.replay").string();
    const Outcome recorded = play(rec);
    // Stops here unless the bot won, so that the comparison below is made against a finished
    // stage.
    ASSERT_EQ(recorded.code, app::kExitGoalReached) << recorded.summary;

    app::AppOptions rep;
    rep.headless = true;
    // A separate file keeps the progress saved by the recorded run out of the replay's start.
    rep.prefsPath = (dir / "replay-prefs.json").string();
    rep.replayPath = rec.recordPath;
    const Outcome replayed = play(rep);
    EXPECT_EQ(replayed.summary, recorded.summary);
    EXPECT_EQ(replayed.code, recorded.code);
}

TEST_F(FlowRun, ReplayOfAScenarioRunEndsInTheSameSummaryLine) {
    app::AppOptions rec = options();
    rec.scriptPath = scenario("shoot_the_goat.txt");
    rec.recordPath = (dir / "goat.replay").string();
    const Outcome recorded = play(rec);
    app::AppOptions rep;
    rep.headless = true;
    rep.replayPath = rec.recordPath;
    const Outcome replayed = play(rep);
    EXPECT_EQ(replayed.summary, recorded.summary);
    // Pins the ending itself, since equal summaries alone would also hold for two runs that both
    // went wrong in the same way.
    EXPECT_NE(replayed.summary.find("result=failed"), std::string::npos) << replayed.summary;
}

// Keys pressed and preference values no number can show (NaN, infinity) come back in the replay.
TEST_F(FlowRun, ReplayOfARunWithKeysAndOddValuesStartsAndEndsAlike) {
    {
        engine::Preferences p([](const std::string&) {});
        p.Open(dir / "prefs.json");
        p.setFloat("Wind", std::numeric_limits<float>::quiet_NaN());
        p.setFloat("Far", -std::numeric_limits<float>::infinity());
        // The inner scope ends the life of this Preferences object before the game opens the same
        // file.
        ASSERT_TRUE(p.save());
    }
    const fs::path script = dir / "keys.txt";
    std::ofstream(script) << "wait 0.3\nkey escape\nwait 0.3\nkey space\nwait 0.3\n";
    app::AppOptions rec = options();
    rec.scriptPath = script.string();
    rec.recordPath = (dir / "keys.replay").string();
    const Outcome recorded = play(rec);

    app::AppOptions rep;
    rep.headless = true;
    rep.prefsPath = (dir / "replay-prefs.json").string();
    rep.replayPath = rec.recordPath;
    const Outcome replayed = play(rep);
    EXPECT_EQ(replayed.code, recorded.code);
    EXPECT_EQ(replayed.summary, recorded.summary);
    engine::Preferences back([](const std::string&) {});
    // The replay began with a file of its own, so these two values can only have reached it
    // through the recording.
    back.Open(dir / "replay-prefs.json");
    // NaN is not equal to itself, so an equality check would fail even for a value that came back
    // correctly.
    EXPECT_TRUE(std::isnan(back.getFloat("Wind")));
    EXPECT_EQ(back.getFloat("Far"), -std::numeric_limits<float>::infinity());
}

// Records a run, takes the input out of the recording and replays the rest, which must be reported
// as a failure and not as a shorter run.
TEST_F(FlowRun, AReplayThatEndsDifferentlyFailsTheRun) {
    app::AppOptions rec = options();
    rec.scriptPath = scenario("shoot_the_goat.txt");
    rec.recordPath = (dir / "goat.replay").string();
    play(rec);
    // Without its input the goat lives on: the ending differs.
    std::ifstream in(rec.recordPath);
    std::string line, kept;
    while (std::getline(in, line)) {
        // Only the event lines go; all other lines stay in order. getline drops the line end, so
        // it is put back.
        if (!line.starts_with("event ")) {
            kept += line + "\n";
        }
    }
    std::ofstream(dir / "cut.replay") << kept;
    app::AppOptions rep;
    rep.headless = true;
    rep.replayPath = (dir / "cut.replay").string();
    EXPECT_EQ(play(rep).code, app::kExitFailed);
}

// Each start must come back from play() as the bad-usage code; an exception that escaped from it
// would fail the case.
TEST_F(FlowRun, BadStartsAreBadUsage) {
    const fs::path badScript = dir / "bad.txt";
    std::ofstream(badScript) << "wait 1\nfly away\n";
    const fs::path badReplay = dir / "bad.replay";
    std::ofstream(badReplay) << "hunting-ground replay 1\nseed 1\nevent 3 move 1\n";
    // Holds its own copy of the options, so each row has just the one problem it names.
    struct Row {
        const char* what;
        app::AppOptions o;
    };
    app::AppOptions noScene = options("Level9", 0);
    app::AppOptions script = options();
    script.scriptPath = badScript.string();
    app::AppOptions missingScript = options();
    missingScript.scriptPath = (dir / "none.txt").string();
    app::AppOptions replay;
    replay.replayPath = badReplay.string();
    // Stages run from 1 to 3, so 4 is the first one past the end.
    app::AppOptions stage = options("Level1", 4);
    app::AppOptions botInMenu = options("AdsDemo", 0);
    botInMenu.autoplay = true;
    const Row rows[] = {{"unknown scene", noScene},
                        {"bad scenario line", script},
                        {"missing scenario", missingScript},
                        {"bad recording", replay},
                        {"stage 4", stage},
                        {"bot outside a level and the menus", botInMenu}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(play(r.o).code, app::kExitBadUsage);
    }
}

} // namespace
} // namespace hg::test
