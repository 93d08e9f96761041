/*
 * Runs a world in a window. Open() builds the window, the renderer and the input source in that
 * order and puts the world on a real clock; run() then repeats frame() until it returns false.
 * During the pump, resizes, lost focus and input take effect at once, while closed_ and minimised_
 * are left for frame() to act on. The input source belongs to the world and outlives the loop, so
 * the loop keeps a bare pointer and closes its devices on the way out.
 */
#include "engine/platform/WindowLoop.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/SdlAudioBackend.h"
#include "engine/platform/SdlInputSource.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GuiSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <fmt/format.h>

namespace hg::engine {

WindowLoop::WindowLoop(World& world, WindowOptions options)
    : world_(world), options_(std::move(options)), window_(world.log()) {}

WindowLoop::~WindowLoop() {
    // The source lives on in the world; it must not hold pads past the controller subsystem.
    if (input_) {
        input_->CloseDevices();
    }
    // The renderer's objects go with the context they were made in.
    renderer_.reset();
    window_.close();
    if (ownsControllers_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool WindowLoop::Open() {
    // A second call changes nothing, so run() may follow an explicit Open() without adding a
    // second input source to the world.
    if (window_.IsOpen()) {
        return true;
    }
    if (!window_.Open(options_)) {
        return false;
    }
    renderer_ = std::make_unique<GlRenderer>();
    // A positive scale stays fixed; zero or less lets the renderer adapt it to a frame time of
    // 1/60 s.
    if (options_.viewScale > 0) {
        renderer_->SetViewScale(options_.viewScale);
    } else {
        renderer_->SetAdaptiveViewScale(1.0 / 60.0);
    }
    if (!renderer_->Init()) {
        world_.log().Write("Window: the renderer cannot run on this OpenGL");
        renderer_.reset();
        window_.close();
        return false;
    }

    // Pads already plugged in arrive as added events at the first pump.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            ownsControllers_ = true;
        } else {
            // The game can be played without pads, so this is logged and the opening goes on.
            world_.log().Write(fmt::format("Gamepad: controllers unavailable ({})", SDL_GetError()));
        }
    }
    auto source = std::make_unique<SdlInputSource>(&world_.log());
    // Taken before the move below hands the source over and leaves `source` null.
    input_ = source.get();
    // The callback lives in the source, which outlasts this loop, so it captures the world and not
    // `this`.
    World* w = &world_;
    input_->buttonCentres = [w] { return ButtonCentres(*w); };
    world_.service<InputSystem>().AddSource(std::move(source));
    // Gives Screen and the new source their first size without waiting for a resize event. It must
    // come after input_ is set, or the source would miss it.
    Resized();

    audioPending_ = options_.audio;
    // A world already on a SteadyClock keeps it. Another clock is replaced before startTime_ is
    // read, so both ends of the maxSeconds measurement come from the same clock.
    if (!dynamic_cast<SteadyClock*>(&world_.clock())) {
        world_.SetClock(std::make_unique<SteadyClock>());
    }
    startTime_ = world_.clock().Now();
    sleepTimeout_ = Screen::SleepTimeout() - 1; // differs, so the first frame applies it
    return true;
}

void WindowLoop::Resized() {
    const glm::ivec2 d = window_.DrawableSize();
    Screen::SetSize(d.x, d.y);
    if (input_) {
        // The source needs both sizes, as they differ on a high-density display: a 1280x720 window
        // may have 2560x1440 pixels.
        input_->SetSize(window_.WindowSize(), d);
    }
}

void WindowLoop::ApplySleepTimeout() {
    const int t = Screen::SleepTimeout();
    if (t == sleepTimeout_) {
        return;
    }
    sleepTimeout_ = t;
    // SDL keeps the display awake or leaves it to the system; a timeout of its own is beyond it.
    if (t == Screen::kNeverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void WindowLoop::LostFocus() {
    // One loss can arrive as several events, such as minimised and then focus lost. The first
    // clears focused_ and does the work; the rest return here until focus has come back.
    if (!focused_) {
        return;
    }
    focused_ = false;
    if (input_) {
        input_->ReleaseAll();
    }
    if (onFocusLost) {
        onFocusLost();
    }
}

void WindowLoop::WindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        Resized();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        LostFocus();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        minimised_ = true;
        LostFocus();
        break;
    // Being visible again is not having the focus: focused_ waits for its own event, so the next
    // loss is reported only after a real gain.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        minimised_ = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        closed_ = true;
        break;
    default:
        break;
    }
}

void WindowLoop::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // Only noted here: the rest of the queue is still drained, and frame() then turns the
            // flag into a quit of the world.
            closed_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            minimised_ = true;
            LostFocus();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            minimised_ = false;
            focused_ = true;
            break;
        case SDL_WINDOWEVENT:
            WindowEvent(e.window);
            break;
        default:
            if (input_) {
                input_->handle(e);
            }
            break;
        }
    }
}

bool WindowLoop::frame() {
    if (!window_.IsOpen()) {
        return false;
    }
    const Uint64 begin = SDL_GetPerformanceCounter();
    // frames_ is 0 on the first call, so the backend is set at the start of the second frame, once
    // the first has been shown. The flag is cleared first, so this happens once.
    if (audioPending_ && frames_ > 0) {
        audioPending_ = false;
        world_.service<AudioSystem>().SetBackend(std::make_unique<SdlAudioBackend>(world_.log()));
    }
    Pump();
    // Closing the window becomes a quit of the world, so the check below covers both and the world
    // knows it is ending.
    if (closed_) {
        world_.quit();
    }
    if (world_.QuitRequested()) {
        return false;
    }
    ApplySleepTimeout();
    world_.RunFrame();
    ++frames_;

    // Read anew each frame, after the pump, so drawing follows a resize at once.
    const glm::ivec2 d = window_.DrawableSize();
    renderer_->render(world_, d.x, d.y);
    if (afterFrame) {
        afterFrame();
    }
    window_.Swap();

    // A minimised window, or a driver that does not wait for the display, would spin the processor: with
    // vsync asked for, hold the frame to about 60 a second. Without it the loop runs flat out (benchmarks).
    const double took = static_cast<double>(SDL_GetPerformanceCounter() - begin) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    // A frame done in 2 ms is under 1/120 s (8.3 ms), so it rests 16.7 - 2 = 14.7 ms, cut to 14 by
    // the cast. One that took 10 ms gets no rest unless the window is minimised, and one past 16.7
    // ms gets none at all.
    if (options_.vsync && (minimised_ || took < 1.0 / 120.0)) {
        const double rest = 1.0 / 60.0 - took;
        if (rest > 0) {
            SDL_Delay(static_cast<Uint32>(rest * 1000.0));
        }
    }

    // The limits are checked after the swap, so maxFrames = 1 still shows one frame.
    if (options_.maxFrames > 0 && frames_ >= options_.maxFrames) {
        return false;
    }
    if (options_.maxSeconds > 0 && world_.clock().Now() - startTime_ >= options_.maxSeconds) {
        return false;
    }
    // The world may have asked to quit during this very frame, which is still drawn and shown
    // before the loop ends.
    return !world_.QuitRequested();
}

int WindowLoop::run() {
    if (!Open()) {
        return 1;
    }
    while (frame()) {
    }
    return 0;
}

std::vector<glm::vec2> WindowLoop::ButtonCentres(World& world) {
    std::vector<glm::vec2> out;
    // A world without one of the two UI services simply adds no centres from it.
    if (auto* ui = world.FindService<UiSystem>()) {
        for (Canvas* canvas : ui->Canvases()) {
            canvas->ForEachObject([&](GameObject& g) {
                auto* button = g.GetComponent<Button>();
                auto* rect = g.GetComponent<RectTransform>();
                if (!button || !rect || !button->enabled() || !button->interactable) {
                    return;
                }
                const glm::vec2 c = rect->ScreenRect().Center();
                // A button under a panel of another canvas cannot be pressed.
                if (ui->SelectableAt(c) == button) {
                    out.push_back(c);
                }
            });
        }
    }
    if (auto* gui = world.FindService<GuiSystem>()) {
        // Immediate-mode buttons are found through their draw commands. Those rectangles are in
        // GUI coordinates, so each centre is converted to match the screen pixels of the list
        // above.
        for (const auto& cmd : gui->Commands()) {
            if (cmd.kind == GuiDrawCommand::Kind::Button && cmd.enabled) {
                out.push_back(GuiSystem::GuiToScreen(cmd.rect.Center()));
            }
        }
    }
    return out;
}

int runWindowed(World& world, const WindowOptions& options, std::function<void()> onFocusLost) {
    // The loop is local, so its window, renderer and pads are gone when this returns, while the
    // world stays with the caller.
    WindowLoop loop(world, options);
    loop.onFocusLost = std::move(onFocusLost);
    return loop.run();
}

} // namespace hg::engine
