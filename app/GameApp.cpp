/*
 * Carries one run from its options to an exit code. run() calls Prepare(), Configure() and
 * StartScene() in that order, and a code returned by the first or the last ends the run early.
 * Then the window loop or the plain loop turns frames, with AfterFrame() and ShouldStop() after
 * each, until Finish() shuts the world down, prints the summary and settles the code. The steps
 * share opt_: Prepare() overwrites parts of it from a recording and ChooseLevel() may fill in the
 * stage, so later steps read the values the run really uses.
 */
#include "app/GameApp.h"
#include "app/ScreenshotCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/FontAtlas.h"
#include "engine/platform/WindowLoop.h"
#include "game/level/GameManagerScript.h"
#include "game/level/LevelManager2.h"

#include "app/Autoplay.h"
#include "app/ClassicLevelPilot.h"
#include "app/ClassicMenuPilot.h"
#include "app/LevelWatch.h"
#include "app/MenuPilot.h"
#include "app/OutpostPilot.h"
#include "app/ScenarioRunner.h"
#include "content/BuildList.h"
#include "content/outpost/OutpostFlow.h"
#include "content/ui/Icons.h"
#include "engine/app/ApplicationService.h"
#include "engine/app/SystemLinkOpener.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/KillingPrefsFileOps.h"
#include "engine/prefs/PosixPrefsFileOps.h"
#include "engine/prefs/PrefsService.h"
#include "engine/ui/ToastService.h"
#include "game/core/GameController.h"
#include "game/core/SavedKeys.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <variant>

namespace hg::app {

namespace {

// The game's name on its window, and the folder of its preference file under the user's data folder.
constexpr const char* kWindowTitle = "Hunting Ground";
constexpr const char* kDataFolder = "hunting-ground";

// The preference values a run starts from, as the store read them, for a recording to start the replay
// alike (infinities and NaN included).
std::vector<ReplayFile::Pref> prefsSnapshot(const engine::Preferences& prefs) {
    std::vector<ReplayFile::Pref> out;
    for (const auto& [key, value] : prefs.entries()) {
        ReplayFile::Pref p;
        p.key = key;
        if (const int* i = std::get_if<int>(&value)) {
            p.intValue = *i;
        } else {
            // Only this branch sets isInt; an int entry relies on the field's default. The store's
            // values are taken to be int or float, and std::get would throw on a third kind.
            p.isInt = false;
            p.floatValue = std::get<float>(value);
        }
        out.push_back(std::move(p));
    }
    return out;
}

// The user's cache folder for the game (XDG); empty when there is no home to put it in.
std::filesystem::path cacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is ignored, as the XDG rules ask: with "cache" there and a HOME
    // set, the folder becomes .cache/hunting-ground under HOME.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "hunting-ground";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return std::filesystem::path(home) / ".cache" / "hunting-ground";
    }
    // Configure() takes the empty path as "keep nothing between runs" and sets no cache folder.
    return {};
}

} // namespace

GameApp::GameApp(AppOptions options) : opt_(std::move(options)) {
    // The clock gets a fixed step of 1/60 s. Recorded input and the end of a replay are kept as
    // frame numbers, so a different step would move them in game time.
    world_ = std::make_unique<engine::World>(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
    world_->MakeCurrent();
}

GameApp::GameApp(AppOptions options, std::vector<engine::SceneEntry> buildList)
    : GameApp(std::move(options)) {
    // Has to be in place before run(), where Configure() prefers this list to the one opt_.build
    // names. opt_.build still decides on the classic level pilot.
    buildList_ = std::move(buildList);
}

// Defined here because the header only forward-declares the bot, pilot, watch and scenario types,
// and unique_ptr needs them complete to delete them.
GameApp::~GameApp() = default;

std::optional<int> GameApp::Prepare() {
    if (const std::string why = checkOptions(opt_); !why.empty()) {
        fmt::print(stderr, "{}\n", why);
        return kExitBadUsage;
    }
    if (!opt_.replayPath.empty()) {
        std::string error;
        replay_ = ReplayFile::load(opt_.replayPath, error);
        if (!replay_) {
            fmt::print(stderr, "{}\n", error);
            return kExitBadUsage;
        }
        // The recording wins over the command line for these six options. The others, such as the
        // input device or the time limit, stay as given.
        opt_.seed = replay_->seed;
        opt_.build = replay_->build;
        opt_.scene = replay_->scene;
        opt_.stage = replay_->stage;
        opt_.platform = replay_->platform;
        opt_.development = replay_->development;
    }
    if (!opt_.scriptPath.empty()) {
        Scenario sc = Scenario::load(opt_.scriptPath);
        if (!sc.Ok()) {
            for (const auto& e : sc.errors) {
                fmt::print(stderr, "{}\n", e);
            }
            return kExitBadUsage;
        }
        // The scenario is moved in only after its errors were printed, since sc is spent from here
        // on.
        scenario_ =
            std::make_unique<ScenarioRunner>(*world_, std::move(sc), opt_.scriptPath, opt_.input == "touch");
        scenario_->onBackground = [this] { PauseForBackground(); };
        if (opt_.viewScale > 0) {
            scenario_->viewScale = opt_.viewScale;
        }
    }
    return std::nullopt;
}

void GameApp::Configure() {
    auto& w = *world_;
    // What start-up builds from fixed inputs (the glyph atlas, the menu's icons) is kept between runs.
    if (const auto folder = cacheFolder(); !folder.empty()) {
        engine::FontAtlas::SetCacheFolder(folder);
        content::setIconCacheFolder(folder);
    }
    w.random().Seed(opt_.seed);
    auto& prefs = w.service<engine::PrefsService>().store();
    // The crash test's hook: the run dies right after its Nth preference file step.
    if (const char* n = std::getenv("HG_PREFS_KILL_AFTER_STEP"); n != nullptr && *n != '\0') {
        // The file steps are swapped before either Open() below, so that opening already goes
        // through them. strtol reads text that is no number as 0.
        prefs.UseFileOps(std::make_shared<engine::KillingPrefsFileOps>(
            std::make_shared<engine::PosixPrefsFileOps>(), std::strtol(n, nullptr, 10)));
    }
    if (replay_) {
        // A replay starts from the recorded values; without --prefs it touches no file.
        if (opt_.prefsPath) {
            prefs.Open(engine::Preferences::DefaultPath(opt_.prefsPath, kDataFolder));
        }
        // Clears whatever Open() may have read, so a key that the recording lacks cannot steer the
        // replay.
        prefs.deleteAll();
        for (const auto& p : replay_->prefs) {
            p.isInt ? prefs.setInt(p.key, p.intValue) : prefs.setFloat(p.key, p.floatValue);
        }
    } else {
        prefs.Open(engine::Preferences::DefaultPath(opt_.prefsPath, kDataFolder));
    }
    // Comes after Open(), since the check for a second copy of the game asks about the file this
    // run uses.
    WatchSaving(prefs);
    w.scenes().SetBuildList(buildList_ ? *buildList_ : content::buildList(opt_.build));

    auto& app = w.service<engine::ApplicationService>();
    app.identifier = "com.huntingground.game";
    // The command line has already checked the name; the phone's rules are the default.
    app.platform = engine::parsePlatform(opt_.platform).value_or(engine::Platform::Android);
    app.development = opt_.development;
    // Headless runs only log and record the links they would open.
    if (!opt_.headless) {
        app.SetLinkOpener(std::make_unique<engine::SystemLinkOpener>());
    }

    if (!opt_.recordPath.empty()) {
        recording_.emplace();
        recording_->seed = opt_.seed;
        recording_->build = opt_.build;
        recording_->platform = opt_.platform;
        recording_->development = opt_.development;
        // Taken before StartScene(), whose ChooseLevel() writes the landscape preference. A replay
        // restores these values and then goes through ChooseLevel() itself, so both runs take the
        // same path. Scene and stage are filled in by StartScene().
        recording_->prefs = prefsSnapshot(prefs);
        w.service<engine::InputSystem>().recorder = [this](long frame, const engine::InputEvent& e) {
            recording_->events.push_back({frame, e});
        };
    }
    if (replay_) {
        auto& script = w.service<engine::InputSystem>().script();
        for (const auto& e : replay_->events) {
            // The whole recording is queued before the first frame, each event under the frame
            // number the recorder was given for it.
            script.PushAtFrame(e.frame, e.event);
        }
    }
}

void GameApp::WatchSaving(engine::Preferences& prefs) {
    auto& toast = world_->service<engine::ToastService>();
    // The callback keeps a reference to the toast service beyond this call, so that service has to
    // live as long as saves can fail.
    prefs.onSaveTrouble = [&toast](const std::string& why) {
        toast.show(fmt::format("Your progress cannot be saved ({}). Play on: the game keeps trying.", why),
                   kNoticeSeconds);
    };
    if (prefs.InUseElsewhere()) {
        toast.show("Hunting Ground is already running with this save. You can play here, but nothing will be "
                   "saved.",
                   kNoticeSeconds);
    }
}

// Has to run before LoadScene(), so that the level finds both values when it starts. For level 2
// at stage 3 the hub's currStage becomes 2 and the saved landscape 1. A scene that is no level
// leaves both alone.
void GameApp::ChooseLevel() {
    const int level = levelNumberOf(opt_.scene);
    if (level == 0) {
        return;
    }
    if (opt_.stage == 0) {
        // Stage 0 means that none was asked for. The default goes back into opt_, so the watch and
        // the recording see stage 1 as well.
        opt_.stage = 1;
    }
    // What the stage screen leaves behind: the hub's 0-based stage, and the landscape "Restart" reloads.
    game::Singleton<game::GameController>::Instance().currStage = opt_.stage - 1;
    game::SavedKeys::EnvironmentPref.Set(level - 1);
}

std::optional<int> GameApp::StartScene() {
    auto& scenes = world_->scenes();
    if (!opt_.scene.empty()) {
        if (scenes.BuildIndexOf(opt_.scene) < 0) {
            fmt::print(stderr, "There is no scene '{}' in the {} build\n", opt_.scene, opt_.build);
            return kExitBadUsage;
        }
        ChooseLevel();
        scenes.LoadScene(opt_.scene);
    } else if (scenes.SceneCount() > 0) {
        // With no scene named, the run starts at the first of the build list. An empty list loads
        // nothing, and the frame loop still runs.
        scenes.LoadScene(0);
    }
    if (recording_) {
        // Recorded after ChooseLevel(), so that the stage is the one really played and not the 0
        // it may have started from.
        recording_->scene = opt_.scene;
        recording_->stage = opt_.stage;
    }
    // Made for every run, even one that starts in a menu: AfterFrame(), PauseForBackground() and
    // Finish() use watch_ without a null check.
    watch_ = std::make_unique<LevelWatch>(opt_.stage, levelNumberOf(opt_.scene) > 0 ? opt_.scene : "");
    if (opt_.autoplay) {
        bot_ = std::make_unique<Autoplay>(*world_, opt_.input == "touch");
        if (opt_.build == "classic") {
            // Holds a reference to *bot_, so the bot is made first. bot_ is also declared before
            // this member in the class and therefore destroyed after it.
            classicLevelPilot_ = std::make_unique<ClassicLevelPilot>(*world_, *bot_, opt_.input == "touch");
        }
        if (opt_.scene == OutpostPilot::kScene) {
            // The soldiers' outpost has a pilot of its own; the level bot finds nothing to hunt there.
            afterEachFrame = OutpostPilot::chain(*world_, opt_.input == "touch", std::move(afterEachFrame));
        }
    }
    if (pilotsClassicMenus(opt_)) {
        classicPilot_ =
            std::make_unique<ClassicMenuPilot>(*world_, opt_.stage, opt_.landscape, opt_.input == "touch");
    }
    if (pilotsMenus(opt_)) {
        MenuPilot::Plan plan;
        // Any answer other than "no" counts as consent.
        plan.consent = opt_.consent != "no";
        plan.stage = opt_.stage;
        plan.landscape = opt_.landscape;
        plan.weapon = opt_.weapon;
        plan.bullet = opt_.bullet;
        plan.stages = opt_.stages;
        pilot_ = std::make_unique<MenuPilot>(*world_, plan, opt_.input == "touch");
    }
    return std::nullopt;
}

// The checks run from the most binding to the least. A quit or the time limit ends any run; after
// that the first of replay, scenario, menu pilot and level bot that is present decides alone.
bool GameApp::ShouldStop() {
    auto& w = *world_;
    if (w.QuitRequested()) {
        return true;
    }
    // The small margin absorbs rounding in a time made of 1/60 s steps. A limit of 10 s should end
    // after 600 frames even if the clock reads a hair under 10.
    if (opt_.maxSeconds > 0 && w.time().unscaledTime + 1e-9 >= opt_.maxSeconds) {
        return true;
    }
    if (replay_) {
        return w.time().frameCount >= replay_->endFrame;
    }
    if (scenario_) {
        // A scenario runs to its last step; the bot alongside it may not cut it short.
        return scenario_->done();
    }
    if (pilot_) {
        // The limit grows with the number of stages planned: 3 stages allow 5400 game seconds in
        // all, not 1800 for each one.
        return pilot_->done() || w.time().time >= kAutoplayLimit * opt_.stages;
    }
    if (bot_) {
        return watch_->Finished() || w.time().time >= kAutoplayLimit;
    }
    // A level played headless ends with its result; in a window the player goes on from the result screen.
    return opt_.headless && levelNumberOf(opt_.scene) > 0 && watch_->Finished();
}

int GameApp::run() {
    if (auto code = Prepare()) {
        return *code;
    }
    Configure();
    if (opt_.timings) {
        timings_.emplace();
    }
    if (auto code = StartScene()) {
        return *code;
    }
    auto& w = *world_;
    if (!opt_.headless) {
        engine::WindowOptions wo;
        wo.viewScale = opt_.viewScale;
        wo.title = kWindowTitle;
        engine::WindowLoop loop(w, wo);
        loop.onFocusLost = [this] { PauseForBackground(); };
        if (loop.Open()) {
            // When frame() returns false the run ends through Finish() too, so the summary and the
            // recording are still written.
            while (loop.frame()) {
                AfterFrame();
                if (ShouldStop()) {
                    break;
                }
            }
            return Finish();
        }
        engine::Debug::Log("No window could be opened: running headless");
    }
    while (true) {
        w.RunFrame();
        AfterFrame();
        if (ShouldStop()) {
            break;
        }
    }
    return Finish();
}

// The order matters. Menu pilots act first and may bring in a new watch, the watch then observes
// the frame, and only after that do the bot, the scenario and the outside hook take their turns.
void GameApp::AfterFrame() {
    auto& w = *world_;
    if (timings_) {
        timings_->FrameDone(w.time().frameCount, w.scenes().ActiveSceneName(), w.scenes().ActiveSceneId());
    }
    if (levelNumberOf(opt_.scene) == 0) {
        // A run that starts outside a level watches each level it reaches through the menus on its own.
        const std::string& scene = w.scenes().ActiveSceneName();
        // Compared by scene id and not by name, so a level entered again under a new id gets a
        // fresh watch. The hub's stage counts from 0, the watch's from 1.
        if (levelNumberOf(scene) > 0 && w.scenes().ActiveSceneId() != watchedScene_) {
            watchedScene_ = w.scenes().ActiveSceneId();
            watch_ = std::make_unique<LevelWatch>(game::hub().currStage + 1, scene);
        }
    }
    if (pilot_) {
        pilot_->AfterFrame();
    }
    if (classicPilot_ && !classicPilot_->HandedOver()) {
        classicPilot_->AfterFrame();
        // The level the classic menus led into gets the watch, with the stage the pilot handed on.
        if (classicPilot_->HandedOver()) {
            // Runs once, in the frame of the handover. The block above may already have made a
            // watch for this scene with the hub's stage as it was before the pilot set it; this
            // one replaces it.
            watch_ = std::make_unique<LevelWatch>(game::hub().currStage + 1, w.scenes().ActiveSceneName());
        }
    }
    watch_->Observe(w);
    // The classic level pilot was given the bot at its creation, so the bot gets no turn of its
    // own here. Otherwise the bot plays, but with a menu pilot only while that one is in a level.
    if (classicLevelPilot_) {
        classicLevelPilot_->AfterFrame();
    } else if (bot_ && (!pilot_ || pilot_->InLevel())) {
        bot_->AfterFrame();
    }
    if (scenario_) {
        scenario_->AfterFrame();
    }
    if (afterEachFrame) {
        afterEachFrame(w);
    }
}

void GameApp::PauseForBackground() {
    if (watch_->Finished()) {
        return;
    }
    // The Outpost is settled here whether or not it needs a pause, and the checks for hunting
    // levels below are skipped.
    if (auto* outpost = world_->FindObjectOfType<content::OutpostFlow>()) {
        if (!outpost->paused() && !outpost->Finished()) {
            engine::Debug::Log("The game went to the background: pausing the Outpost");
            outpost->ButtonInput("Pause");
        }
        return;
    }
    // A level is run either by the hub's LevelManager2 or by a GameManagerScript in the scene. The
    // second is looked up only when the first is missing, so at most one of the two pointers is
    // set.
    auto* flow = game::hub().ref_LevelManager2.get();
    auto* director = flow ? nullptr : game::GameManagerScript::InScene();
    if (flow) {
        // Each screen is checked with Alive() before it is used, as the reference may point to
        // nothing.
        const bool paused = flow->pauseScreen.Alive() && flow->pauseScreen->activeSelf();
        const bool result = (flow->failScreen.Alive() && flow->failScreen->activeSelf()) ||
                            (flow->winScreen.Alive() && flow->winScreen->activeSelf());
        if (paused || result) {
            return;
        }
    } else if (!director || director->isPaused || director->IsGameOver() || director->LevelComplete()) {
        return;
    }
    engine::Debug::Log("The game went to the background: pausing the level");
    if (flow) {
        flow->ButtonInput("Pause");
    } else {
        director->Pause();
    }
}

int GameApp::Finish() {
    auto& w = *world_;
    if (opt_.screenshot) {
        // Taken before Shutdown(), while the scene is still there to draw. Without a view scale
        // the picture uses 1.
        ScreenshotCapture(1280, 720, opt_.viewScale > 0 ? opt_.viewScale : 1.0f).Write(w, *opt_.screenshot);
    }
    w.Shutdown();
    summary_ = watch_->Summary(w);
    // What a replay, which has no bot to count stages, can end in too.
    const std::string levelSummary = summary_;
    if (pilot_) {
        summary_ += fmt::format(" stages={}/{}", pilot_->StagesWon(), pilot_->StagesPlanned());
        if (pilot_->Failed()) {
            fmt::print(stderr, "{}\n", pilot_->Failure());
        }
    }
    if (watch_->result() == LevelWatch::Result::Failed && !watch_->FailNote().empty()) {
        fmt::print(stderr, "level failed: {}\n", watch_->FailNote());
    }
    if (w.ErrorCount() > 0) {
        fmt::print(stderr, "engine errors: {}\n", w.ErrorCount());
    }
    fmt::print(stderr, "{}\n", summary_);
    if (timings_) {
        for (const auto& line : timings_->Report()) {
            fmt::print(stderr, "{}\n", line);
        }
    }

    // The code starts as success and each check can only turn it into a failure. A run with a menu
    // pilot is judged by its plan, one with just the level bot by a won level. Without a bot or a
    // scenario only a lost level fails, so leaving a level unfinished does not.
    int code = kExitGoalReached;
    if (scenario_ && scenario_->Failed()) {
        fmt::print(stderr, "{}\n", scenario_->Failure());
        code = kExitFailed;
    }
    if (pilot_) {
        if (!pilot_->done() || pilot_->Failed()) {
            code = kExitFailed;
        }
    } else if (bot_ && watch_->result() != LevelWatch::Result::Won) {
        code = kExitFailed;
    }
    if (!bot_ && !scenario_ && watch_->result() == LevelWatch::Result::Failed) {
        code = kExitFailed;
    }
    if (opt_.strict && w.ErrorCount() > 0) {
        code = kExitFailed;
    }
    if (replay_) {
        // A matching replay returns the recorded exit code, whatever the checks above came to. A
        // different summary always fails.
        if (summary_ != replay_->summary) {
            fmt::print(stderr, "replay: the run ended differently from the recording:\n  recorded: {}\n",
                       replay_->summary);
            return kExitFailed;
        }
        fmt::print(stderr, "replay: same ending as the recording\n");
        return replay_->exitCode;
    }
    if (recording_) {
        // The replay's stop condition: recorded at frame 600, it runs until its own frame count
        // reaches 600.
        recording_->endFrame = w.time().frameCount;
        recording_->exitCode = code;
        // Stored without the "stages=" part, which a run without a menu pilot never prints; with
        // it the comparison above could not match.
        recording_->summary = levelSummary;
        std::string error;
        if (!recording_->save(opt_.recordPath, error)) {
            fmt::print(stderr, "{}\n", error);
            return kExitFailed;
        }
    }
    return code;
}

} // namespace hg::app
