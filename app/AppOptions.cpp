#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

namespace hg::app {

ParseResult parseOptions(int argc, char** argv) {
    ParseResult r;
    AppOptions& o = r.options;
    CLI::App cli{"Hunting Ground: ride the helicopter and stop the predators before they reach the herd."};
    cli.add_flag("--headless", o.headless, "No window: fixed time step, null audio and rendering");
    cli.add_option("--prefs", o.prefsPath, "Preference file (default: $HG_PREFS, else the XDG data folder)");
    cli.add_option("--seed", o.seed, "Seed of the run's random numbers")->capture_default_str();
    cli.add_option("--max-seconds", o.maxSeconds, "Stop after this many seconds of game-loop time (0: no limit)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--platform", o.platform, "Which device's rules apply (the back key works on android)")
        ->check(CLI::IsMember({"desktop", "android"}))
        ->capture_default_str();
    cli.add_flag("--development", o.development, "Development build behaviour (off for players)");
    cli.add_flag("--strict", o.strict, "Fail the run when any engine error is logged");
    cli.add_option("--scene", o.scene, "Start in this scene of the build");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        r.exitCode = cli.exit(e);
    }
    return r;
}

} // namespace hg::app
