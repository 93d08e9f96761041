// The real executable, headless, in the soldiers' outpost: the bot clears it through the input layer, and the
// game sent to the background holds it.
#include "support/ScratchDir.h"
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ExeResult {
    int code = -1;
    std::string err;
};

// `how` is --autoplay or a --script, with any further options.
ExeResult runOutpost(const std::string& how) {
    const fs::path dir = hg::test::scratchPath("hg-outpost-run");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path err = dir / "stderr.txt";
    const std::string cmd = std::string("'") + HG_EXE + "' --headless --scene Outpost --prefs '" +
                            (dir / "prefs.json").string() + "' " + how + " > /dev/null 2> '" + err.string() +
                            "'";
    const int status = std::system(cmd.c_str());
    ExeResult r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(err);
    std::stringstream s;
    s << in.rdbuf();
    r.err = s.str();
    fs::remove_all(dir);
    return r;
}

TEST(OutpostRun, BotDownsEverySoldierAndTheRunEndsWon) {
    for (const char* input : {"mouse", "touch"}) {
        SCOPED_TRACE(input);
        const ExeResult r = runOutpost(std::string("--autoplay --strict --input ") + input);
        EXPECT_EQ(r.code, 0) << r.err.substr(r.err.size() > 2000 ? r.err.size() - 2000 : 0);
        EXPECT_NE(r.err.find("Navigation mesh of \"Outpost\" built"), std::string::npos);
        EXPECT_NE(r.err.find("Outpost cleared"), std::string::npos);
        EXPECT_EQ(r.err.find("engine errors"), std::string::npos);
        std::smatch m;
        ASSERT_TRUE(
            std::regex_search(r.err, m, std::regex(R"(summary: .* kills=(\d+) result=(\w+) time=([\d.]+))")));
        EXPECT_EQ(m[1], "5");
        EXPECT_EQ(m[2], "won");
        EXPECT_LT(std::stod(m[3]), 120.0); // well before the bot's time limit
    }
}

TEST(OutpostRun, GoingToTheBackgroundUnderFireHoldsHealthAndClockUntilResume) {
    const ExeResult r = runOutpost(std::string("--script '") + HG_SOURCE_DIR +
                                   "/tests/flows/scenarios/outpost/background_pauses.txt'");
    EXPECT_EQ(r.code, 0) << r.err.substr(r.err.size() > 2000 ? r.err.size() - 2000 : 0);
    // Once only: the second loss of focus found the Outpost paused already.
    const std::string line = "pausing the Outpost";
    const auto first = r.err.find(line);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(r.err.find(line, first + 1), std::string::npos);
}

} // namespace
