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
    static const std::string& Identifier();
    static void SetIdentifier(std::string id);

    static Platform platform();
    static void SetPlatform(Platform p);
    static bool IsMobilePlatform() { return platform() == Platform::Android; }

    // The development flag; stands in for running inside the editor.
    static bool IsEditor();
    static void SetDevelopment(bool on);

    // Keeps the device from dimming the screen (Screen::sleepTimeout).
    static bool KeepScreenAwake();
    static void SetKeepScreenAwake(bool on);
};

} // namespace hg::engine
