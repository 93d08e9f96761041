#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hg::app {

// What the command line asks of a run.
struct AppOptions {
    bool headless = false;
    // How the bot and scenarios play: "mouse" or "touch" (a finger).
    std::string input = "mouse";
    std::optional<std::string> prefsPath;
    unsigned long long seed = 1;
    double maxSeconds = 0; // 0: until the game quits
    std::string platform = "android";
    bool development = false;
    bool strict = false; // any engine error makes the run fail
    std::string build = "main";
    std::string scene; // start here instead of the first scene of the build
    // 1..3 with a level scene: the stage the menu would have chosen; with --autoplay through the menus: the
    // stage the bot picks on the stage screen. 0 when not given.
    int stage = 0;
    bool autoplay = false;
    // The bot's answers and choices on its way through the menus (--autoplay without a level scene): the
    // consent question, the landscape (0..2), the weapon (0..2) and the last bullet; -1 or empty: as saved.
    std::string consent = "yes";
    int landscape = -1;
    int weapon = -1;
    int bullet = -1;
    // Stages the bot plays in a row through the menus, each after the one before.
    int stages = 1;
    // One of the menu choices above came from the command line.
    bool menuChoiceGiven = false;
    std::string scriptPath;
    std::string recordPath;
    std::string replayPath;
    // The 3D view's share of the resolution (0.5..1; the UI is always sharp); 0: chosen from the frame
    // times in a window to hold 60 frames a second, full for pictures. Full by default: on the software
    // rasteriser stretching a smaller view costs more than the pixels it saves.
    float viewScale = 1.0f;
    // Print the start-up, scene load and slowest frame times, in wall time, when the run ends.
    bool timings = false;
    // A picture of the last frame, written when the run ends.
    std::optional<std::string> screenshot;
};

// Parses argv; on --help or a bad value it prints and returns the exit code to leave with.
struct ParseResult {
    AppOptions options;
    std::optional<int> exitCode;
};
ParseResult parseOptions(int argc, char** argv);

// Checks the options against each other; an empty string when they fit together, else what is wrong.
std::string checkOptions(const AppOptions& o);

// 1..3 for "Level1".."Level3", 0 for any other scene name.
int levelNumberOf(const std::string& scene);

// The bot goes through the menus: --autoplay from the first scene of the build or from "MainMenu".
bool pilotsMenus(const AppOptions& o);
// The bot goes through the classic build's menus: --autoplay --build classic from its first scene or from
// "ClassicMenu", "Title" or "StageBrowser".
bool pilotsClassicMenus(const AppOptions& o);

// The exit codes of a run.
inline constexpr int kExitGoalReached = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitBadUsage = 2;

} // namespace hg::app
