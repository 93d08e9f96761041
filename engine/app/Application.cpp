#include "engine/app/Application.h"

#include "engine/app/ApplicationService.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace hg::engine {

namespace {
ApplicationService& app() {
    return World::current().service<ApplicationService>();
}
} // namespace

void Application::Quit() {
    World& w = World::current();
    if (!w.quitRequested()) {
        w.log().write("quit requested");
    }
    w.quit();
}

bool Application::OpenURL(std::string_view url) {
    return app().openURL(url);
}

const std::string& Application::identifier() {
    return app().identifier;
}
void Application::setIdentifier(std::string id) {
    app().identifier = std::move(id);
}

Platform Application::platform() {
    return app().platform;
}
void Application::setPlatform(Platform p) {
    app().platform = p;
}

bool Application::isEditor() {
    return app().development;
}
void Application::setDevelopment(bool on) {
    app().development = on;
}

bool Application::keepScreenAwake() {
    return Screen::sleepTimeout() == Screen::kNeverSleep;
}
void Application::setKeepScreenAwake(bool on) {
    Screen::setSleepTimeout(on ? Screen::kNeverSleep : Screen::kSystemSetting);
}

} // namespace hg::engine
