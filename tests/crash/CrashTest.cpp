// The crash test: the bot plays through the menus on one preference file, run after run, and each run is
// killed with SIGKILL, either right after its Nth preference file step (the game kills itself there when
// HG_PREFS_KILL_AFTER_STEP=N is set) or at a random moment drawn from the seed it prints. After every kill
// the file must read cleanly as it lies on disk, hold every key it held before the run and no unlock may
// have gone back. Every few runs a new player starts from no file, so that unlocks keep being earned.
//
//   hg_crashtest --game build/ci/hunting-ground [--seed S] [--step-kills N] [--random-kills N]
#include "engine/prefs/Preferences.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using hg::engine::Preferences;

constexpr int kStepCycle = 30;

struct Options {
    std::string game;
    unsigned long long seed = 0;
    bool seedGiven = false;
    int stepKills = 40;
    int randomKills = 300;
    int runsPerPlayer = 7; // prime to the step cycle: each step falls on fresh and on played files
    fs::path dir;
};

struct Tally {
    int runs = 0;
    int stepKills = 0;
    int randomKills = 0;
    int finished = 0; // the run ended before its kill came
    int unreadable = 0;
    int lostKeys = 0;
    int unlocksBack = 0;
};

// Keys that only ever go from 0 to 1 in play.
bool isOneWay(const std::string& key) {
    return key == "Stage2UnlockFlag" || key == "Stage3UnlockFlag" || key == "Gun2UnlockFlag" ||
           key == "Gun3UnlockFlag" || key == "TermsShown" || key.starts_with("BulletInfo");
}

std::string text(const Preferences::Value& v) {
    return std::holds_alternative<int>(v) ? std::to_string(std::get<int>(v))
                                          : fmt::format("{}", std::get<float>(v));
}

// Starts the game; returns its pid.
pid_t spawn(const Options& o, const fs::path& prefs, unsigned long long seed, int weapon, int bullet,
            int landscape, std::optional<int> killAfterStep) {
    std::vector<std::string> args = {o.game,
                                     "--headless",
                                     "--autoplay",
                                     "--stages",
                                     "2",
                                     "--prefs",
                                     prefs.string(),
                                     "--seed",
                                     std::to_string(seed),
                                     "--weapon",
                                     std::to_string(weapon),
                                     "--bullet",
                                     std::to_string(bullet),
                                     "--landscape",
                                     std::to_string(landscape)};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (!std::string_view(*e).starts_with("HG_PREFS_KILL_AFTER_STEP=")) {
            env.emplace_back(*e);
        }
    }
    if (killAfterStep) {
        env.push_back(fmt::format("HG_PREFS_KILL_AFTER_STEP={}", *killAfterStep));
    }
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> argv, envp;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    for (auto& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (o.dir / "last-run.log").string();
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, o.game.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        fmt::print(stderr, "crash test: cannot start {}: {}\n", o.game, std::strerror(rc));
        std::exit(2);
    }
    return pid;
}

// Waits for the game, killing it after `killAfter` unless it ends first; true when it was killed.
bool waitOrKill(pid_t pid, std::optional<std::chrono::microseconds> killAfter) {
    int status = 0;
    if (killAfter) {
        const auto deadline = std::chrono::steady_clock::now() + *killAfter;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        kill(pid, SIGKILL);
    }
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Checks the file as the kill left it against what it held before the run; the new values on success.
Preferences::Values check(const fs::path& prefs, const Preferences::Values& before, Tally& t,
                          const std::string& what) {
    for (const auto& e : fs::directory_iterator(prefs.parent_path())) {
        if (e.path().filename().string().find(".damaged-") != std::string::npos) {
            fmt::print("crash test: {}: the game found its file damaged ({})\n", what, e.path().string());
            ++t.unreadable;
            fs::remove(e.path());
        }
    }
    if (!fs::exists(prefs)) {
        if (!before.empty()) {
            fmt::print("crash test: {}: the preference file is gone\n", what);
            t.lostKeys += static_cast<int>(before.size());
        }
        return before;
    }
    const Preferences::Contents now = Preferences::Parse(readAll(prefs));
    if (!now.damage.empty() || !now.badEntries.empty()) {
        fmt::print("crash test: {}: the preference file does not read: {}{}\n", what, now.damage,
                   now.badEntries.empty() ? "" : now.badEntries.front());
        ++t.unreadable;
        return before;
    }
    for (const auto& [key, was] : before) {
        const auto it = now.values.find(key);
        if (it == now.values.end()) {
            fmt::print("crash test: {}: saved key \"{}\" is missing\n", what, key);
            ++t.lostKeys;
        } else if (isOneWay(key) && std::holds_alternative<int>(was) && std::get<int>(was) == 1 &&
                   it->second != was) {
            fmt::print("crash test: {}: \"{}\" went back from 1 to {}\n", what, key, text(it->second));
            ++t.unlocksBack;
        }
    }
    return now.values;
}

int usage() {
    fmt::print(stderr, "usage: hg_crashtest --game EXE [--seed S] [--step-kills N] [--random-kills N] "
                       "[--runs-per-player N] [--dir DIR]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) {
            return usage();
        }
        const std::string v = argv[++i];
        if (a == "--game") {
            o.game = v;
        } else if (a == "--seed") {
            o.seed = std::stoull(v);
            o.seedGiven = true;
        } else if (a == "--step-kills") {
            o.stepKills = std::stoi(v);
        } else if (a == "--random-kills") {
            o.randomKills = std::stoi(v);
        } else if (a == "--runs-per-player") {
            o.runsPerPlayer = std::max(1, std::stoi(v));
        } else if (a == "--dir") {
            o.dir = v;
        } else {
            return usage();
        }
    }
    if (o.game.empty()) {
        return usage();
    }
    if (!o.seedGiven) {
        o.seed = std::random_device{}();
    }
    if (o.dir.empty()) {
        o.dir = fs::temp_directory_path() / fmt::format("hg-crashtest-{}", getpid());
    }
    fmt::print("crash test: seed {} ({} kills after file steps, {} at random moments)\n", o.seed, o.stepKills,
               o.randomKills);
    std::fflush(stdout);
    std::mt19937_64 rng(o.seed);
    fs::remove_all(o.dir);
    fs::create_directories(o.dir);
    const fs::path playerDir = o.dir / "player";
    const fs::path prefs = playerDir / "prefs.json";

    // One whole run first: how long the game takes sets the window the random kills fall in.
    const auto t0 = std::chrono::steady_clock::now();
    fs::create_directories(playerDir);
    waitOrKill(spawn(o, prefs, 1, 0, 0, 0, std::nullopt), std::nullopt);
    const auto runLength =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
    Tally t;
    Preferences::Values saved = check(prefs, {}, t, "the whole first run");
    fmt::print("crash test: a whole run takes {:.2f} s\n", runLength.count() / 1e6);
    std::fflush(stdout);

    // The random phase goes on until it has its kills: a run that ends before its moment does not count.
    // Three times as many runs at most, in case the game keeps ending early.
    const int maxRuns = o.stepKills + 3 * o.randomKills;
    for (int i = 0; i < maxRuns && (i < o.stepKills || t.randomKills < o.randomKills); ++i) {
        if (i % o.runsPerPlayer == 0) {
            fs::remove_all(playerDir); // a new player
            fs::create_directories(playerDir);
            saved.clear();
        }
        const bool atStep = i < o.stepKills;
        const unsigned long long seed = rng();
        const int weapon = static_cast<int>(rng() % 3), bullet = static_cast<int>(rng() % 3);
        const int landscape = static_cast<int>(rng() % 3);
        std::optional<int> step;
        std::optional<std::chrono::microseconds> after;
        std::string what;
        if (atStep) {
            // Every step of a run's first saves (a run on a played file saves only a few times), each on a
            // fresh and on a played file as the players come and go.
            step = 1 + i % kStepCycle;
            what = fmt::format("run {} (killed after file step {})", i + 1, *step);
        } else {
            after = std::chrono::microseconds(
                std::uniform_int_distribution<long long>(0, runLength.count())(rng));
            what = fmt::format("run {} (killed after {:.3f} s)", i + 1, after->count() / 1e6);
        }
        const bool killed = waitOrKill(spawn(o, prefs, seed, weapon, bullet, landscape, step), after);
        ++t.runs;
        if (!killed) {
            ++t.finished;
        } else if (atStep) {
            ++t.stepKills;
        } else {
            ++t.randomKills;
        }
        saved = check(prefs, saved, t, what);
        if (t.runs % 50 == 0) {
            fmt::print("crash test: {} runs, {} problems so far\n", t.runs,
                       t.unreadable + t.lostKeys + t.unlocksBack);
            std::fflush(stdout);
        }
    }

    const int kills = t.stepKills + t.randomKills;
    const int bad = t.unreadable + t.lostKeys + t.unlocksBack;
    // Runs that end before their step are fine now and then; none killed at all means the hook is gone.
    const bool hookWorks = o.stepKills == 0 || t.stepKills > 0;
    if (!hookWorks) {
        fmt::print("crash test: no run was killed after a file step: is HG_PREFS_KILL_AFTER_STEP read?\n");
    }
    fmt::print(
        "crash test: seed {}: {} runs, {} kills ({} right after a file step, {} at random moments), {} "
        "ended before the kill; {} unreadable files, {} lost keys, {} unlocks gone back: {}\n",
        o.seed, t.runs, kills, t.stepKills, t.randomKills, t.finished, t.unreadable, t.lostKeys,
        t.unlocksBack,
        bad != 0    ? "LOST PROGRESS"
        : hookWorks ? "nothing lost"
                    : "NOT TESTED AT FILE STEPS");
    if (bad == 0) {
        fs::remove_all(o.dir);
    }
    return bad == 0 && hookWorks ? 0 : 1;
}
