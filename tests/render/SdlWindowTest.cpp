/*
 * Runs WindowLoop against a real but hidden SDL window and checks what it passes on to the world.
 * Most tests push events onto SDL's own queue, run one loop frame that drains it, and then read
 * the screen size, the input, the focus hook or the frame count. The last test lets runWindowed do
 * the whole run instead.
 */
#include "support/TestWorld.h"

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/Screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace hg::test {
namespace {

using engine::Screen;
using engine::WindowLoop;
using engine::WindowOptions;

SDL_Event windowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    return e;
}

// SDL copies the event into its queue, so pointing at the by-value parameter is enough.
void push(SDL_Event e) {
    SDL_PushEvent(&e);
}

// A hidden window on SDL's offscreen driver (no display needed); skipped where no GL window can be had.
struct WindowedWorld : testing::Test {
    // Declared before the loop that refers to it, so it is also destroyed after it.
    TestWorld world;
    std::unique_ptr<WindowLoop> loop;
    int focusLost = 0;

    void SetUp() override {
        // The final 0 keeps a driver already chosen in the environment. This has to happen before
        // the loop opens SDL's video.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        world.MakeCurrent();
        WindowOptions o;
        o.hidden = true;
        o.vsync = false; // no frame cap: the tests never wait
        o.maxFrames = 1000;
        loop = std::make_unique<WindowLoop>(world, o);
        loop->onFocusLost = [this] { ++focusLost; };
        // Skipping in SetUp keeps the test body from running, but TearDown still runs.
        if (!loop->Open()) {
            GTEST_SKIP() << "no OpenGL window here";
        }
    }
    void TearDown() override {
        loop.reset();
        // The screen size is shared state that outlives the fixture, so a resize to 1000 by 600
        // would leak into later tests.
        Screen::SetSize(1280, 720);
    }
};

TEST_F(WindowedWorld, OpensA1280By720CoreContextOnTheRealClockWithSound) {
    EXPECT_GE(loop->Window().GlVersion(), 33);
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_NE(dynamic_cast<engine::SteadyClock*>(&world.clock()), nullptr);
    // The sound device (SDL's dummy driver in the tests) opens once the first frame is up, not before it.
    auto& audio = world.service<engine::AudioSystem>();
    EXPECT_FALSE(audio.Backend().PullsVoices());
    ASSERT_TRUE(loop->frame());
    // Still false after the first frame; the device opens during the second.
    EXPECT_FALSE(audio.Backend().PullsVoices());
    ASSERT_TRUE(loop->frame());
    EXPECT_TRUE(audio.Backend().PullsVoices());
    EXPECT_EQ(world.time().frameCount, 2);
    ASSERT_NE(loop->Renderer(), nullptr);
    EXPECT_EQ(loop->Renderer()->Width(), 1280);
}

TEST_F(WindowedWorld, ResizingSetsTheScreenSize) {
    // This changes the window alone. Screen follows when the next frame handles it.
    SDL_SetWindowSize(loop->Window().handle(), 1000, 600);
    ASSERT_TRUE(loop->frame());
    EXPECT_EQ(Screen::Width(), loop->Window().DrawableSize().x);
    EXPECT_EQ(Screen::Width(), 1000);
    EXPECT_EQ(Screen::height(), 600);
}

TEST_F(WindowedWorld, FocusLossCallsTheHookOncePerLossAndLetsGoOfHeldKeys) {
    auto& input = world.service<engine::InputSystem>();
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_z;
    push(k);
    ASSERT_TRUE(loop->frame());
    ASSERT_TRUE(input.key("z"));

    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_TRUE(loop->frame());
    // Two losses in a row count once; the loss has to be ended by a gain before minimising can
    // count as a second.
    EXPECT_EQ(focusLost, 1);
    EXPECT_TRUE(input.KeyUp("z"));

    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    ASSERT_TRUE(loop->frame());
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    ASSERT_TRUE(loop->frame());
    EXPECT_EQ(focusLost, 2);
}

TEST_F(WindowedWorld, ClosingTheWindowQuitsTheGame) {
    ASSERT_TRUE(loop->frame());
    SDL_Event q{};
    q.type = SDL_QUIT;
    push(q);
    EXPECT_FALSE(loop->frame());
    EXPECT_TRUE(world.QuitRequested());
    EXPECT_EQ(world.time().frameCount, 1) << "no frame runs after the close";
}

TEST_F(WindowedWorld, RunEndsAfterTheFramesAsked) {
    // runWindowed opens a window of its own on the same world, so the fixture's is closed first.
    // That loop ran no frames, so the count starts from zero.
    loop.reset();
    WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    o.maxFrames = 3;
    o.audio = false;
    EXPECT_EQ(engine::runWindowed(world, o), 0);
    EXPECT_EQ(world.time().frameCount, 3);
}

} // namespace
} // namespace hg::test
