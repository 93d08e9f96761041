#include "app/GameApp.h"

#include "content/BuildList.h"
#include "engine/app/ApplicationService.h"
#include "engine/app/SystemLinkOpener.h"
#include "engine/prefs/PrefsService.h"

#include <fmt/format.h>

namespace hg::app {

GameApp::GameApp(AppOptions options) : opt_(std::move(options)) {
    world_ = std::make_unique<engine::World>(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
    configure();
}

GameApp::~GameApp() = default;

void GameApp::configure() {
    auto& w = *world_;
    w.random().seed(opt_.seed);
    auto& prefs = w.service<engine::PrefsService>().store();
    prefs.open(engine::Preferences::defaultPath(opt_.prefsPath));
    w.scenes().setBuildList(content::buildList("main"));

    auto& app = w.service<engine::ApplicationService>();
    app.identifier = "com.huntingground.game";
    // The command line has already checked the name; the phone's rules are the default.
    app.platform = engine::parsePlatform(opt_.platform).value_or(engine::Platform::Android);
    app.development = opt_.development;
    // Headless runs only log and record the links they would open.
    if (!opt_.headless) {
        app.setLinkOpener(std::make_unique<engine::SystemLinkOpener>());
    }
}

int GameApp::run() {
    auto& w = *world_;
    if (!opt_.headless) {
        w.log().write("No window yet: running headless");
    }
    auto& scenes = w.scenes();
    if (!opt_.scene.empty()) {
        if (!scenes.LoadScene(opt_.scene)) {
            fmt::print(stderr, "There is no scene '{}' in the build\n", opt_.scene);
            return 2;
        }
    } else if (scenes.sceneCount() > 0) {
        scenes.LoadScene(0);
    }
    while (!w.quitRequested()) {
        w.runFrame();
        if (opt_.maxSeconds > 0 && w.time().unscaledTime + 1e-9 >= opt_.maxSeconds) {
            break;
        }
    }
    w.shutdown();
    fmt::print(stderr, "summary: frames={} time={:.3f} scene={} errors={}\n", w.time().frameCount,
               w.time().time, scenes.activeSceneName().empty() ? "-" : scenes.activeSceneName(),
               w.errorCount());
    return opt_.strict && w.errorCount() > 0 ? 1 : 0;
}

} // namespace hg::app
