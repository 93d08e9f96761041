#pragma once

#include <filesystem>
#include <string>

namespace hg::test {

// What a run of the real executable left: its exit code and everything it wrote to standard error.
struct ExeRun {
    int code = -1;
    std::string err;
};

// Runs the real executable with `args` (a shell word list), its standard output dropped; its standard error
// is caught in a file in `dir`.
ExeRun runExecutable(const std::string& args, const std::filesystem::path& dir);

// The integer saved under `key` in the preference file `prefs`, or -1.
int savedInt(const std::filesystem::path& prefs, const std::string& key);

} // namespace hg::test
