/*
 * Starts the executable through the shell, waits for it, and reads back its captured standard
 * error and saved preferences.
 */
#include "flows/ExeRun.h"

#include "engine/prefs/Preferences.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace hg::test {

ExeRun runExecutable(const std::string& args, const std::filesystem::path& dir) {
    const std::filesystem::path err = dir / "stderr.txt";
    const std::string cmd =
        std::string("'") + HG_EXE + "' " + args + " > /dev/null 2> '" + err.string() + "'";
    const int status = std::system(cmd.c_str());
    ExeRun r;
    // The exit code is valid only after a normal exit; -1 marks any other ending, so it can't pass
    // for success.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err);
    std::stringstream s;
    s << in.rdbuf();
    r.err = s.str();
    return r;
}

int savedInt(const std::filesystem::path& prefs, const std::string& key) {
    engine::Preferences p([](const std::string&) {});
    p.Open(prefs);
    return p.getInt(key, -1);
}

} // namespace hg::test
