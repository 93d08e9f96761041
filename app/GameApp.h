#pragma once

#include "app/AppOptions.h"
#include "app/ReplayFile.h"
#include "app/RunTimings.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hg::engine {
class Preferences;
}

namespace hg::app {

class Autoplay;
class ClassicLevelPilot;
class ClassicMenuPilot;
class LevelWatch;
class MenuPilot;
class ScenarioRunner;

// One run of the game: sets the world up from the options, starts the chosen scene (a level at the chosen
// stage, as the menu would), turns the frame loop with the bot, the scenario, the recorder or the replay
// between frames, and ends with one summary line and the run's exit code.
class GameApp {
public:
    explicit GameApp(AppOptions options);
    // The same run on another build list (tests play their own small scenes).
    GameApp(AppOptions options, std::vector<engine::SceneEntry> buildList);
    ~GameApp();

    int run();
    engine::World& world() { return *world_; }
    // The summary line printed at the end of run().
    const std::string& Summary() const { return summary_; }

    // Called after every frame and the bot's and the scenario's turn (measurements hook in here).
    std::function<void(engine::World&)> afterEachFrame;

    // Game seconds per stage after which a bot run gives up: a stage that long is not being won.
    static constexpr double kAutoplayLimit = 1800.0;
    // How long a notice about saving stays on screen.
    static constexpr double kNoticeSeconds = 8.0;

private:
    // Reads the scenario or the recording and fills the options a recording fixes; an exit code on failure.
    std::optional<int> Prepare();
    void Configure();
    // Tells the player on screen when their progress cannot be saved: a second copy of the game on the same
    // file (said at once) or saves that fail (said when they start failing).
    void WatchSaving(engine::Preferences& prefs);
    // The hub's stage and the saved landscape, as the stage screen leaves them.
    void ChooseLevel();
    std::optional<int> StartScene();
    bool ShouldStop();
    // The app's turn after each frame: the watch, the bot, the scenario, the deferred pause.
    void AfterFrame();
    // The window went to the background: pause a level being played, as a phone does.
    void PauseForBackground();
    int Finish();

    AppOptions opt_;
    std::optional<std::vector<engine::SceneEntry>> buildList_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<LevelWatch> watch_;
    std::unique_ptr<Autoplay> bot_;
    // The bot's way through the menus; the level bot above plays while it is in a level.
    std::unique_ptr<MenuPilot> pilot_;
    // The bot's way through the classic build's menus into a level.
    std::unique_ptr<ClassicMenuPilot> classicPilot_;
    // In a classic level: the director's dialogs by taps, the waves by the level bot.
    std::unique_ptr<ClassicLevelPilot> classicLevelPilot_;
    // The level scene the watch is on, by scene id: a bot through the menus plays one level after another.
    int watchedScene_ = -1;
    std::unique_ptr<ScenarioRunner> scenario_;
    std::optional<ReplayFile> replay_;    // being played back
    std::optional<ReplayFile> recording_; // being written
    std::string summary_;
    std::optional<RunTimings> timings_;
};

} // namespace hg::app
