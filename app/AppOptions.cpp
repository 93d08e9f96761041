/*
 * Turns the command line into the settings of a run and refuses combinations that do not fit
 * together. CLI11 checks single values while parsing, parseOptions then settles the stage and
 * notes whether a menu choice was typed, and checkOptions judges the options against each other. A
 * set exitCode tells the caller to leave, with 0 after help and kExitBadUsage after a bad value;
 * an unset one lets the run start. The level number and the two menu predicates sort runs into
 * kinds, which decide where the bot's options are allowed.
 */
#include "app/AppOptions.h"

#include "content/levels/PlayerRig.h"
#include "content/outpost/OutpostNames.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <iterator>

namespace hg::app {

ParseResult parseOptions(int argc, char** argv) {
    ParseResult r;
    // CLI11 writes straight into the result through this reference, so an option left out keeps
    // its default from AppOptions. After a failed parse the fields can be partly filled, so
    // exitCode has to be looked at first.
    AppOptions& o = r.options;
    CLI::App cli{"Hunting Ground: ride the helicopter and stop the predators before they reach the herd."};
    cli.add_flag("--headless", o.headless, "No window: fixed time step, null audio and rendering");
    cli.add_option("--input", o.input, "How the bot and scenarios play: with the mouse or a finger")
        ->check(CLI::IsMember({"mouse", "touch"}));
    cli.add_option("--screenshot", o.screenshot, "Write the last frame of the run to this PNG file");
    cli.add_option("--prefs", o.prefsPath, "Preference file (default: $HG_PREFS, else the XDG data folder)");
    cli.add_option("--seed", o.seed, "Seed of the run's random numbers")->capture_default_str();
    cli.add_option("--max-seconds", o.maxSeconds,
                   "Stop after this many seconds of game-loop time (0: no limit)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--platform", o.platform, "Which device's rules apply (the back key works on android)")
        ->check(CLI::IsMember({"desktop", "android"}))
        ->capture_default_str();
    cli.add_flag("--development", o.development, "Development build behaviour (off for players)");
    cli.add_flag("--strict", o.strict, "Fail the run when any engine error is logged");
    cli.add_option("--build", o.build,
                   "Which build list to play: the game, or the classic immediate-mode menus")
        ->check(CLI::IsMember({"main", "classic"}))
        ->capture_default_str();
    cli.add_option("--scene", o.scene, "Start in this scene of the build");
    // Parsed into a local first: 0 stands for "not given" in AppOptions, so a typed 0 has to be
    // caught before it is stored.
    int stage = 0;
    auto* stageOption = cli.add_option(
        "--stage", stage,
        "With --scene LevelN: play stage 1, 2 or 3 of it; with --autoplay alone: the stage the bot picks");
    cli.add_flag(
        "--autoplay", o.autoplay,
        "A bot plays through the input layer: the level given by --scene, else from the first scene on "
        "through the consent question and the menus");
    // The handles of the menu choices are kept because the values alone cannot show that an option
    // was typed: --consent yes and --stages 1 equal the defaults.
    auto* consentOption = cli.add_option("--consent", o.consent, "The bot's answer to the consent question")
                              ->check(CLI::IsMember({"yes", "no"}));
    auto* landscapeOption = cli.add_option("--landscape", o.landscape,
                                           "The landscape the bot picks: 0 green hills, 1 snow, 2 desert")
                                ->check(CLI::Range(0, 2));
    auto* weaponOption =
        cli.add_option("--weapon", o.weapon,
                       "The weapon the bot picks (0..2), unlocking it with a video if need be")
            ->check(CLI::Range(0, 2));
    auto* bulletOption = cli.add_option("--bullet", o.bullet,
                                        "The last bullet the bot picks, unlocking it with a video if need be")
                             ->check(CLI::NonNegativeNumber);
    auto* stagesOption =
        cli.add_option("--stages", o.stages, "Stages the bot plays in a row through the menus")
            ->check(CLI::PositiveNumber);
    cli.add_option("--script", o.scriptPath, "Run a scenario file of timed steps and expectations");
    cli.add_option("--record", o.recordPath, "Write the run's input stream and seed to this file");
    cli.add_option("--replay", o.replayPath, "Play back a recorded run");
    cli.add_option("--view-scale", o.viewScale,
                   "The 3D view's share of the resolution, 0.5 to 1 (the UI stays sharp); 0: chosen from the "
                   "frame times in a window, full for pictures")
        ->check(CLI::Range(0.0f, 1.0f))
        ->capture_default_str();
    cli.add_flag("--timings", o.timings,
                 "Print in wall time the start to the first frame, each scene load and the slowest frames");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit() prints the help or the error and returns 0 for help. Its other codes are CLI11's
        // own numbers and are folded into kExitBadUsage.
        const int code = cli.exit(e);
        r.exitCode = code == 0 ? 0 : kExitBadUsage;
        return r;
    }
    // count() separates a typed --stage 0, which is refused, from no --stage at all, where stage
    // is 0 as well and passes.
    if (stageOption->count() > 0 && (stage < 1 || stage > 3)) {
        fmt::print(stderr, "--stage {}: the stage must be 1, 2 or 3\n", stage);
        r.exitCode = kExitBadUsage;
        return r;
    }
    o.stage = stage;
    // A menu choice given without the bot to make it says so in checkOptions.
    for (auto* given : {consentOption, landscapeOption, weaponOption, bulletOption, stagesOption}) {
        if (given->count() > 0) {
            o.menuChoiceGiven = true;
        }
    }
    if (const std::string why = checkOptions(o); !why.empty()) {
        fmt::print(stderr, "{}\nRun with --help for the options.\n", why);
        r.exitCode = kExitBadUsage;
    }
    return r;
}

int levelNumberOf(const std::string& scene) {
    // The length test comes first, so scene[5] exists when it is read. It also turns away longer
    // names: Level12 gives 0, while Level2 gives '2' - '0' = 2.
    if (scene.size() == 6 && scene.starts_with("Level") && scene[5] >= '1' && scene[5] <= '3') {
        return scene[5] - '0';
    }
    return 0;
}

bool pilotsMenus(const AppOptions& o) {
    // An empty scene counts as the menus because the run then starts at the build's first scene.
    // The build test keeps this and pilotsClassicMenus from both being true.
    return o.autoplay && o.build != "classic" && (o.scene.empty() || o.scene == "MainMenu");
}

bool pilotsClassicMenus(const AppOptions& o) {
    return o.autoplay && o.build == "classic" &&
           (o.scene.empty() || o.scene == "ClassicMenu" || o.scene == "Title" || o.scene == "StageBrowser");
}

std::string checkOptions(const AppOptions& o) {
    const bool level = levelNumberOf(o.scene) > 0;
    const bool pilot = pilotsMenus(o) || pilotsClassicMenus(o);
    if (o.stage != 0 && (o.stage < 1 || o.stage > 3)) {
        return fmt::format("--stage {}: the stage must be 1, 2 or 3", o.stage);
    }
    if (o.stage != 0 && !level && !pilot) {
        return o.scene.empty()
                   ? "--stage needs a level (--scene Level1, Level2 or Level3) or the bot (--autoplay)"
                   : fmt::format("--stage needs a level scene (Level1..Level3), not '{}'", o.scene);
    }
    // Title, for example, passes with the classic build, where pilotsClassicMenus knows it, and is
    // refused with the main one. The outpost scene is neither a level nor a menu to these tests,
    // so it is let through by name.
    if (o.autoplay && !level && !pilot && o.scene != content::OutpostNames::kScene) {
        return fmt::format("--autoplay plays a level (--scene Level1..Level3) or goes through the menus "
                           "(no --scene, or --scene MainMenu), not '{}'",
                           o.scene);
    }
    // menuChoiceGiven catches choices typed with their default value; the other tests catch values
    // set without parseOptions.
    if ((o.menuChoiceGiven || o.landscape >= 0 || o.weapon >= 0 || o.bullet >= 0 || o.stages != 1) &&
        !pilot) {
        return "--consent, --landscape, --weapon, --bullet and --stages are the bot's choices in the menus: "
               "they "
               "need --autoplay without a level scene";
    }
    // The cast keeps the comparison signed. Against the unsigned size, the -1 for no choice would
    // become a huge number and be refused.
    if (o.bullet >= static_cast<int>(std::size(content::kLastBulletNames))) {
        return fmt::format("--bullet {}: there are {} last bullets, 0..{}", o.bullet,
                           std::size(content::kLastBulletNames), std::size(content::kLastBulletNames) - 1);
    }
    if (o.stages < 1) {
        return fmt::format("--stages {}: the bot plays at least one stage", o.stages);
    }
    if (!o.replayPath.empty()) {
        // A recording brings its own input, so a second source of input or a new recording is
        // refused.
        if (o.autoplay || !o.scriptPath.empty() || !o.recordPath.empty()) {
            return "--replay plays a recorded run: it does not go with --autoplay, --script or --record";
        }
        if (!o.scene.empty() || o.stage != 0) {
            return "--replay takes the scene and stage from the recording: leave out --scene and --stage";
        }
    }
    return {};
}

} // namespace hg::app
