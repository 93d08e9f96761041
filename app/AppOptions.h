#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hg::app {

// What the command line asks of a run.
struct AppOptions {
    bool headless = false;
    std::optional<std::string> prefsPath;
    unsigned long long seed = 1;
    double maxSeconds = 0; // 0: until the game quits
    std::string platform = "android";
    bool development = false;
    bool strict = false; // any engine error makes the run fail
    std::string scene;   // start here instead of the first scene of the build
};

// Parses argv; on --help or a bad value it prints and returns the exit code to leave with.
struct ParseResult {
    AppOptions options;
    std::optional<int> exitCode;
};
ParseResult parseOptions(int argc, char** argv);

} // namespace hg::app
