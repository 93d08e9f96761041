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
        input_->closeDevices();
    }
    // The renderer's objects go with the context they were made in.
    renderer_.reset();
    window_.close();
    if (ownsControllers_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool WindowLoop::open() {
    if (window_.isOpen()) {
        return true;
    }
    if (!window_.open(options_)) {
        return false;
    }
    renderer_ = std::make_unique<GlRenderer>();
    if (options_.viewScale > 0) {
        renderer_->setViewScale(options_.viewScale);
    } else {
        renderer_->setAdaptiveViewScale(1.0 / 60.0);
    }
    if (!renderer_->init()) {
        world_.log().write("Window: the renderer cannot run on this OpenGL");
        renderer_.reset();
        window_.close();
        return false;
    }

    // Pads already plugged in arrive as added events at the first pump.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            ownsControllers_ = true;
        } else {
            world_.log().write(fmt::format("Gamepad: controllers unavailable ({})", SDL_GetError()));
        }
    }
    auto source = std::make_unique<SdlInputSource>(&world_.log());
    input_ = source.get();
    World* w = &world_;
    input_->buttonCentres = [w] { return buttonCentres(*w); };
    world_.service<InputSystem>().addSource(std::move(source));
    resized();

    audioPending_ = options_.audio;
    if (!dynamic_cast<SteadyClock*>(&world_.clock())) {
        world_.setClock(std::make_unique<SteadyClock>());
    }
    startTime_ = world_.clock().now();
    sleepTimeout_ = Screen::sleepTimeout() - 1; // differs, so the first frame applies it
    return true;
}

void WindowLoop::resized() {
    const glm::ivec2 d = window_.drawableSize();
    Screen::setSize(d.x, d.y);
    if (input_) {
        input_->setSize(window_.windowSize(), d);
    }
}

void WindowLoop::applySleepTimeout() {
    const int t = Screen::sleepTimeout();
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

void WindowLoop::lostFocus() {
    if (!focused_) {
        return;
    }
    focused_ = false;
    if (input_) {
        input_->releaseAll();
    }
    if (onFocusLost) {
        onFocusLost();
    }
}

void WindowLoop::windowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        resized();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        lostFocus();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        minimised_ = true;
        lostFocus();
        break;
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

void WindowLoop::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            closed_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            minimised_ = true;
            lostFocus();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            minimised_ = false;
            focused_ = true;
            break;
        case SDL_WINDOWEVENT:
            windowEvent(e.window);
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
    if (!window_.isOpen()) {
        return false;
    }
    const Uint64 begin = SDL_GetPerformanceCounter();
    if (audioPending_ && frames_ > 0) {
        audioPending_ = false;
        world_.service<AudioSystem>().setBackend(std::make_unique<SdlAudioBackend>(world_.log()));
    }
    pump();
    if (closed_) {
        world_.quit();
    }
    if (world_.quitRequested()) {
        return false;
    }
    applySleepTimeout();
    world_.runFrame();
    ++frames_;

    const glm::ivec2 d = window_.drawableSize();
    renderer_->render(world_, d.x, d.y);
    if (afterFrame) {
        afterFrame();
    }
    window_.swap();

    // A minimised window, or a driver that does not wait for the display, would spin the processor: with
    // vsync asked for, hold the frame to about 60 a second. Without it the loop runs flat out (benchmarks).
    const double took = static_cast<double>(SDL_GetPerformanceCounter() - begin) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    if (options_.vsync && (minimised_ || took < 1.0 / 120.0)) {
        const double rest = 1.0 / 60.0 - took;
        if (rest > 0) {
            SDL_Delay(static_cast<Uint32>(rest * 1000.0));
        }
    }

    if (options_.maxFrames > 0 && frames_ >= options_.maxFrames) {
        return false;
    }
    if (options_.maxSeconds > 0 && world_.clock().now() - startTime_ >= options_.maxSeconds) {
        return false;
    }
    return !world_.quitRequested();
}

int WindowLoop::run() {
    if (!open()) {
        return 1;
    }
    while (frame()) {
    }
    return 0;
}

std::vector<glm::vec2> WindowLoop::buttonCentres(World& world) {
    std::vector<glm::vec2> out;
    if (auto* ui = world.findService<UiSystem>()) {
        for (Canvas* canvas : ui->canvases()) {
            canvas->forEachObject([&](GameObject& g) {
                auto* button = g.GetComponent<Button>();
                auto* rect = g.GetComponent<RectTransform>();
                if (!button || !rect || !button->enabled() || !button->interactable) {
                    return;
                }
                const glm::vec2 c = rect->screenRect().center();
                // A button under a panel of another canvas cannot be pressed.
                if (ui->selectableAt(c) == button) {
                    out.push_back(c);
                }
            });
        }
    }
    if (auto* gui = world.findService<GuiSystem>()) {
        for (const auto& cmd : gui->commands()) {
            if (cmd.kind == GuiDrawCommand::Kind::Button && cmd.enabled) {
                out.push_back(GuiSystem::guiToScreen(cmd.rect.center()));
            }
        }
    }
    return out;
}

int runWindowed(World& world, const WindowOptions& options, std::function<void()> onFocusLost) {
    WindowLoop loop(world, options);
    loop.onFocusLost = std::move(onFocusLost);
    return loop.run();
}

} // namespace hg::engine
