/*
 * Passes a link to another program as its single argument and remembers the child's pid until it
 * can be reaped. Open() first clears finished children, then starts the program through spawn_
 * when one was given, otherwise through SpawnChild(), which alone adds to children_.
 */
#include "engine/app/SystemLinkOpener.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace hg::engine {

SystemLinkOpener::SystemLinkOpener(std::string program, Spawn spawn)
    : program_(std::move(program)), spawn_(std::move(spawn)) {}

SystemLinkOpener::~SystemLinkOpener() {
    // Does not wait: a child still running at this point is left to run.
    Reap();
}

bool SystemLinkOpener::Open(const std::string& url, Log& log) {
    Reap();
    const std::vector<std::string> argv{program_, url};
    std::string error;
    const bool ok = spawn_ ? spawn_(argv, error) : SpawnChild(argv, error);
    if (!ok) {
        log.Write("could not open link " + url + " with " + program_ + ": " + error);
    }
    return ok;
}

bool SystemLinkOpener::SpawnChild(const std::vector<std::string>& argv, std::string& error) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) {
        // The pointers borrow argv's strings, which outlive the spawn call; the null added below
        // marks the end of the list.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);

    // The opener must not read the game's terminal.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // posix_spawnp returns the error number itself, so errno is not consulted.
        error = std::strerror(rc);
        return false;
    }
    children_.push_back(pid);
    return true;
}

void SystemLinkOpener::Reap() {
    std::erase_if(children_, [](int pid) {
        int status = 0;
        // With WNOHANG the result is 0 while the child still runs, which keeps its pid for a later
        // pass.
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // Gone (r == pid) or not ours any more (-1, ECHILD): either way nothing is left to reap.
        return r == pid || (r < 0 && errno != EINTR);
    });
}

} // namespace hg::engine
