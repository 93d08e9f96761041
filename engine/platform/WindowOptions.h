#pragma once

#include <string>

namespace hg::engine {

// How the game's window opens and how long its loop runs.
struct WindowOptions {
    std::string title = "Hunting Ground";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    // The 3D view's share of the resolution (see GlRenderer); 0: chosen to hold 60 frames a second.
    float viewScale = 1.0f;
    bool hidden = false;
    // Sound through the sound card (the null backend stays when false).
    bool audio = true;
    // The loop also ends after this many frames or real seconds; 0: until the game quits or the window
    // closes.
    long maxFrames = 0;
    double maxSeconds = 0;
};

} // namespace hg::engine
