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
    // 1..3 with a level scene: the stage the menu would have chosen; 0 when not given.
    int stage = 0;
    bool autoplay = false;
    std::string scriptPath;
    std::string recordPath;
    std::string replayPath;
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

// The exit codes of a run.
inline constexpr int kExitGoalReached = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitBadUsage = 2;

} // namespace hg::app
