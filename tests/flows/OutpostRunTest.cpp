// The real executable, headless, in the soldiers' outpost: the bot clears it through the input layer.
#include "flows/ExeRun.h"
#include "support/ScratchDir.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using ExeResult = hg::test::ExeRun;

ExeResult runOutpost(const std::string& extra) {
    const fs::path dir = hg::test::scratchPath("hg-outpost-run");
    fs::remove_all(dir);
    fs::create_directories(dir);
    ExeResult r = hg::test::runExecutable("--headless --autoplay --scene Outpost --prefs '" +
                                              (dir / "prefs.json").string() + "' " + extra,
                                          dir);
    fs::remove_all(dir);
    return r;
}

TEST(OutpostRun, BotDownsEverySoldierAndTheRunEndsWon) {
    for (const char* input : {"mouse", "touch"}) {
        SCOPED_TRACE(input);
        const ExeResult r = runOutpost(std::string("--strict --input ") + input);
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

} // namespace
