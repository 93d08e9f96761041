#pragma once

#include "engine/platform/SdlWindow.h"
#include "engine/platform/WindowOptions.h"

#include <SDL.h>
#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace hg::engine {

class GlRenderer;
class SdlInputSource;
class World;

// The windowed game's frame loop: opens the window, puts the world on the real clock, the window's input and
// the sound card, then turns frames until the game quits or the window closes. Each turn pumps SDL's events
// (input to the input source, resizes to Screen, focus to the hook), runs the world's frame, draws it and
// swaps. The world must outlive the loop.
class WindowLoop {
public:
    WindowLoop(World& world, WindowOptions options);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Called once each time the window loses focus or the app goes to the background (after the input held
    // has been let go). The engine knows nothing of levels: the app decides what to pause.
    std::function<void()> onFocusLost;
    // After a frame is drawn and before it is shown (a screenshot reads the back buffer here).
    std::function<void()> afterFrame;

    // Window, context, renderer, input and sound; false (logged) when there is no window to be had.
    bool Open();
    // One frame; false once the loop should end.
    bool frame();
    // Opens if needed and turns frames to the end: 0, or 1 when no window opened.
    int run();

    SdlWindow& Window() { return window_; }
    // Null until open() succeeded.
    GlRenderer* Renderer() { return renderer_.get(); }
    SdlInputSource* input() { return input_; }
    bool Focused() const { return focused_; }

    // Centres of the buttons a pointer would press on screen now (retained UI and the last immediate-mode
    // pass), screen pixels y up: what the gamepad steps through.
    static std::vector<glm::vec2> ButtonCentres(World& world);

private:
    void Pump();
    void WindowEvent(const SDL_WindowEvent& e);
    void LostFocus();
    void Resized();
    void ApplySleepTimeout();

    World& world_;
    WindowOptions options_;
    SdlWindow window_;
    std::unique_ptr<GlRenderer> renderer_;
    SdlInputSource* input_ = nullptr; // owned by the world's InputSystem
    bool focused_ = true;
    bool minimised_ = false;
    bool closed_ = false;
    bool ownsControllers_ = false;
    // The sound device opens once the first frame is up: opening it can take a tenth of a second.
    bool audioPending_ = false;
    long frames_ = 0;
    double startTime_ = 0;
    int sleepTimeout_ = 0;
};

// Plays the world in a window until it quits; `onFocusLost` as WindowLoop's. Returns the process exit code.
int runWindowed(World& world, const WindowOptions& options, std::function<void()> onFocusLost = {});

} // namespace hg::engine
