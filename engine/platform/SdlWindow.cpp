/*
 * Opens an SDL window with an OpenGL 3.3 core context and takes both down again. Open() starts
 * from a closed state, brings up SDL's video if it is not running, then creates the window and the
 * context and checks the version. close() copes with a half-built state, so it serves a failed
 * opening, a reopening and the destructor alike.
 */
#include "engine/platform/SdlWindow.h"

#include "engine/core/Log.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

namespace hg::engine {

bool SdlWindow::Open(const WindowOptions& options) {
    close();
    // The game is laid out for landscape; a phone turns it either way round.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // The phone's back button reaches the game as the back key instead of closing it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Keeps a fullscreen window up, instead of minimised, when focus moves elsewhere.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log_.Write(fmt::format("Window: no video ({})", SDL_GetError()));
            return false;
        }
        // close() shuts video down only if it was started here; a subsystem already running is
        // left to whoever started it.
        ownsVideo_ = true;
    }

    // SDL reads these when it creates the window and the context, so they must be set before both
    // and after video is up.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Each side falls back on its own: 800x0 opens as 800x720.
    const int w = options.width > 0 ? options.width : 1280;
    const int h = options.height > 0 ? options.height : 720;
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        log_.Write(fmt::format("Window: cannot open a {}x{} OpenGL window ({})", w, h, SDL_GetError()));
        close();
        return false;
    }
    // Below this the layout stops being readable.
    SDL_SetWindowMinimumSize(window_, 320, 180);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        log_.Write(fmt::format("Window: no OpenGL 3.3 core context ({})", SDL_GetError()));
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // epoxy asks the current context, so this must follow MakeCurrent. A 3.2 context gives 32 and
    // is refused, 4.6 gives 46 and passes.
    glVersion_ = epoxy_gl_version();
    if (glVersion_ < 33) {
        log_.Write(
            fmt::format("Window: OpenGL {}.{} is too old, 3.3 is needed", glVersion_ / 10, glVersion_ % 10));
        close();
        return false;
    }
    // Missing vsync is logged only if it was asked for, and never stops the opening.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
        log_.Write(fmt::format("Window: no vsync ({})", SDL_GetError()));
    }
    const glm::ivec2 d = DrawableSize();
    log_.Write(fmt::format("Window: {}x{} pixels, {} on {}", d.x, d.y,
                           reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                           reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
    return true;
}

void SdlWindow::close() {
    // The context goes before its window and video goes last. Each handle is cleared, so a second
    // call finds nothing to do.
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    glVersion_ = 0;
    if (ownsVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ownsVideo_ = false;
    }
}

glm::ivec2 SdlWindow::WindowSize() const {
    glm::ivec2 s{0, 0};
    if (window_) {
        SDL_GetWindowSize(window_, &s.x, &s.y);
    }
    return s;
}

glm::ivec2 SdlWindow::DrawableSize() const {
    glm::ivec2 s{0, 0};
    if (window_) {
        SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    }
    return s;
}

bool SdlWindow::Vsync() const {
    // A nonzero interval counts as vsync, so adaptive vsync (-1) does too.
    return window_ && SDL_GL_GetSwapInterval() != 0;
}

void SdlWindow::Swap() {
    if (window_) {
        SDL_GL_SwapWindow(window_);
    }
}

} // namespace hg::engine
