#pragma once

#include "engine/app/Platform.h"

#include <string>
#include <string_view>

namespace hg::engine {

// What the game asks of the application it runs in, through the current world: Application::Quit(),
// Application::OpenURL(link), Application::platform().
struct Application {
    // The frame loop stops after the current frame.
    static void Quit();
    // Only http, https and store links are opened, never through a shell; others are refused with a log line.
    static bool OpenURL(std::string_view url);

    // The package identifier, e.g. "com.example.game".
    static const std::string& identifier();
    static void setIdentifier(std::string id);

    static Platform platform();
    static void setPlatform(Platform p);
    static bool isMobilePlatform() { return platform() == Platform::Android; }

    // The development flag; stands in for running inside the editor.
    static bool isEditor();
    static void setDevelopment(bool on);

    // Keeps the device from dimming the screen (Screen::sleepTimeout).
    static bool keepScreenAwake();
    static void setKeepScreenAwake(bool on);
};

} // namespace hg::engine
