/*
 * Parses the command line, then either exits with the code parsing gave or runs the game.
 */
#include "app/GameApp.h"
#include "app/RunTimings.h"

int main(int argc, char** argv) {
    hg::app::RunTimings::MarkProcessStart();
    auto parsed = hg::app::parseOptions(argc, argv);
    if (parsed.exitCode) {
        return *parsed.exitCode;
    }
    hg::app::GameApp app(std::move(parsed.options));
    return app.run();
}
