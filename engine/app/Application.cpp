/*
 * Forwards static calls to the current world's ApplicationService, and the screen-awake pair to
 * Screen. No state is kept here, so the service settings read or written are those of the world
 * current at the time of the call.
 */
#include "engine/app/Application.h"

#include "engine/app/ApplicationService.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace hg::engine {

namespace {
ApplicationService& app() {
    return World::Current().service<ApplicationService>();
}
} // namespace

void Application::Quit() {
    World& w = World::Current();
    // A request made while one is pending still reaches quit() but adds no second log line.
    if (!w.QuitRequested()) {
        w.log().Write("quit requested");
    }
    w.quit();
}

bool Application::OpenURL(std::string_view url) {
    return app().openURL(url);
}

const std::string& Application::Identifier() {
    return app().identifier;
}
void Application::SetIdentifier(std::string id) {
    app().identifier = std::move(id);
}

Platform Application::platform() {
    return app().platform;
}
void Application::SetPlatform(Platform p) {
    app().platform = p;
}

bool Application::IsEditor() {
    return app().development;
}
void Application::SetDevelopment(bool on) {
    app().development = on;
}

bool Application::KeepScreenAwake() {
    return Screen::SleepTimeout() == Screen::kNeverSleep;
}
void Application::SetKeepScreenAwake(bool on) {
    // Switching off goes back to the system setting, not to a timeout set earlier.
    Screen::SetSleepTimeout(on ? Screen::kNeverSleep : Screen::kSystemSetting);
}

} // namespace hg::engine
