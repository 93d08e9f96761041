#pragma once

#include "engine/platform/WindowOptions.h"

#include <SDL.h>
#include <glm/vec2.hpp>

namespace hg::engine {

class Log;

// The game's window with its OpenGL 3.3 core context: resizable, landscape on a phone, vsync when the driver
// offers it. Opening fails with a log line (no display, no OpenGL) rather than an exception.
class SdlWindow {
public:
    explicit SdlWindow(Log& log) : log_(log) {}
    ~SdlWindow() { close(); }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Creates the window and makes its context current; false when it cannot.
    bool Open(const WindowOptions& options);
    void close();
    bool IsOpen() const { return window_ != nullptr; }

    SDL_Window* handle() const { return window_; }
    // In SDL's coordinates, which the mouse reports in.
    glm::ivec2 WindowSize() const;
    // In pixels, which the renderer draws and the engine's screen measures.
    glm::ivec2 DrawableSize() const;
    // The context's OpenGL version as major * 10 + minor (33 for 3.3).
    int GlVersion() const { return glVersion_; }
    bool Vsync() const;
    void Swap();

private:
    Log& log_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int glVersion_ = 0;
    bool ownsVideo_ = false;
};

} // namespace hg::engine
