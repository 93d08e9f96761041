/*
 * Feeds hand-built SDL events to an SdlInputSource and checks what the game then reads from
 * InputSystem. The small builder functions fill in SDL_Event values, a fixture's frame() hands
 * them to the source in order, and one world step applies the result, so nothing can be asserted
 * before that step. The fixtures keep a plain pointer to the source after giving its ownership to
 * the input system. Later tests add a gamepad, whose sticks and buttons end up as pointer moves,
 * presses and keys, and finally let it press real buttons on a UI scene.
 */
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/ControlKeys.h"
#include "engine/platform/SdlEventConverter.h"
#include "engine/platform/SdlGamepad.h"
#include "engine/platform/SdlInputSource.h"
#include "engine/platform/WindowLoop.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiScene.h"
#include "kit/FPSLook.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hg::test {
namespace {

using engine::ControlKeys;
using engine::InputEvent;
using engine::InputSystem;
using engine::SdlEventConverter;
using engine::SdlGamepad;
using engine::SdlInputSource;

// ---------------------------------------------------------------- key names

struct KeyCase {
    SDL_Keycode key;
    const char* name; // "" for keys the game has no name for
};
// GoogleTest finds this overload through the argument's namespace and uses it to show a failing
// case by key name instead of as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << SDL_GetKeyName(c.key) << " -> '" << c.name << "'";
}

class SdlKeyName : public testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeyName, MapsToTheNameTheInputAccepts) {
    const auto& c = GetParam();
    const std::string name = SdlEventConverter::KeyName(c.key);
    EXPECT_EQ(name, c.name);
    // An empty name means the key is dropped, so there is nothing for the input system to know.
    // Every other name must be one it accepts, or a press would arrive under a name it does not
    // know.
    if (!name.empty()) {
        EXPECT_TRUE(InputSystem::IsKnownKey(name)) << name;
    }
}

// The cases sit on the borders of the mapping. Keypad digits share the name of the digit row, so
// SDLK_KP_7 gives "7", but keypad enter is "enter" while the main key is "return". Function keys
// are named up to f15, and F16 already gives an empty name.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeyName,
    testing::Values(KeyCase{SDLK_a, "a"}, KeyCase{SDLK_z, "z"}, KeyCase{SDLK_0, "0"}, KeyCase{SDLK_9, "9"},
                    KeyCase{SDLK_KP_0, "0"}, KeyCase{SDLK_KP_7, "7"}, KeyCase{SDLK_SPACE, "space"},
                    KeyCase{SDLK_ESCAPE, "escape"}, KeyCase{SDLK_AC_BACK, "escape"},
                    KeyCase{SDLK_RETURN, "return"}, KeyCase{SDLK_KP_ENTER, "enter"}, KeyCase{SDLK_UP, "up"},
                    KeyCase{SDLK_DOWN, "down"}, KeyCase{SDLK_LEFT, "left"}, KeyCase{SDLK_RIGHT, "right"},
                    KeyCase{SDLK_LSHIFT, "left shift"}, KeyCase{SDLK_RSHIFT, "right shift"},
                    KeyCase{SDLK_LCTRL, "left ctrl"}, KeyCase{SDLK_RGUI, "right cmd"},
                    KeyCase{SDLK_PAGEDOWN, "page down"}, KeyCase{SDLK_F1, "f1"}, KeyCase{SDLK_F12, "f12"},
                    KeyCase{SDLK_F13, "f13"}, KeyCase{SDLK_F15, "f15"}, KeyCase{SDLK_BACKSLASH, "\\"},
                    KeyCase{SDLK_BACKQUOTE, "`"}, KeyCase{SDLK_VOLUMEUP, ""}, KeyCase{SDLK_KP_PLUS, ""},
                    KeyCase{SDLK_F16, ""}, KeyCase{SDLK_UNKNOWN, ""}));

// ---------------------------------------------------------------- events by hand

SDL_Event key(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
    // Value-initialised so that fields not set here, such as the timestamp and window id, read as
    // zero and not as stack contents.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}

// Coordinates are window units with y down, as SDL reports them. SDL puts SDL_TOUCH_MOUSEID in
// which for motion it makes up from a touch.
SDL_Event motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// With the flipped direction SDL reports the amount with its sign reversed, so y = -1 flipped is
// the same turn as y = 1 normal.
SDL_Event wheel(int y, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

// SDL gives finger positions as fractions of the window, y down, and not as pixels. The default
// device is an ordinary one, distinct from SDL_MOUSE_TOUCHID, which marks touches made up from the
// mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event padButton(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    return e;
}

// Takes a tilt from -1 to 1 and scales it to SDL's signed 16-bit range, truncating: 0.15 becomes
// 4915. Full negative tilt gives -32767, one short of the type's minimum.
SDL_Event padAxis(Uint8 axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = static_cast<Sint16>(value * 32767.0f);
    return e;
}

// A world reading the window's events, with the stream the input step applied recorded per frame.
struct WindowInput : testing::Test {
    TestWorld world;
    // Initialised from world, so it has to stay declared after it.
    InputSystem& input = world.service<InputSystem>();
    // Not owned: the input system holds the source once the constructor has moved it there.
    SdlInputSource* source = nullptr;
    std::vector<InputEvent> applied;

    WindowInput() {
        world.MakeCurrent();
        auto s = std::make_unique<SdlInputSource>(&world.log());
        // The pointer is taken before the move below, which leaves s empty.
        source = s.get();
        // Window size first, drawable size second. They are equal here, so mouse coordinates need
        // no scaling until a test sets another pair.
        source->SetSize({1280, 720}, {1280, 720});
        input.AddSource(std::move(s));
        input.recorder = [this](long, const InputEvent& e) { applied.push_back(e); };
    }

    // Hands the events to the source and runs the frame that applies them.
    void frame(std::initializer_list<SDL_Event> events = {}) {
        // Cleared first, so after the step the list holds this frame's events alone.
        applied.clear();
        for (const auto& e : events) {
            source->handle(e);
        }
        world.step(1);
    }
};

// Half a pixel is added before the flip: window y 0 on a 720-high screen becomes 720 - 0.5 =
// 719.5, and y 719 becomes 0.5.
TEST_F(WindowInput, MousePositionsAreFlippedToYUpAtPixelCentres) {
    frame({motion(0, 0)});
    EXPECT_EQ(input.MousePosition(), glm::vec2(0.5f, 719.5f));
    frame({motion(1279, 719)});
    EXPECT_EQ(input.MousePosition(), glm::vec2(1279.5f, 0.5f));
    // A high-density screen: the mouse reports half the drawable pixels.
    source->SetSize({640, 360}, {1280, 720});
    // The scale is 2 and the half is added before scaling: x is 320.5 * 2 = 641, y is 720 - 180.5
    // * 2 = 359.
    frame({motion(320, 180)});
    EXPECT_EQ(input.MousePosition(), glm::vec2(641.0f, 359.0f));
}

// SDL numbers the middle button 2 and the right one 3, while the game counts right as 1 and middle
// as 2, so a plain subtraction would swap them.
TEST_F(WindowInput, MouseButtonsMapLeftRightMiddleAndDropOthers) {
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20),
           mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 20),
           mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 10, 20)});
    EXPECT_FALSE(input.MouseButton(0));
    EXPECT_TRUE(input.MouseButtonDown(1));
    EXPECT_TRUE(input.MouseButtonDown(2));
    // Two events for three presses: the X1 button yields none, and no separate motion is recorded
    // although the pointer has moved to the press.
    EXPECT_EQ(applied.size(), 2u);
    EXPECT_EQ(input.MousePosition(), glm::vec2(10.5f, 699.5f));
    frame({mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 20)});
    EXPECT_TRUE(input.MouseButtonUp(1));
    EXPECT_TRUE(input.MouseButton(2));
}

// SDL can mirror touches as mouse events and mouse events as touches, marking each with a special
// id. If the copies were let through, one finger or one click would count twice.
TEST_F(WindowInput, MouseEventsMadeUpFromTouchesAreDropped) {
    frame({motion(5, 5, SDL_TOUCH_MOUSEID),
           mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID),
           finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    EXPECT_TRUE(applied.empty());
    EXPECT_FALSE(input.MouseButton(0));
}

TEST_F(WindowInput, KeysDownOnceAndRepeatsAreDropped) {
    frame({key(SDL_KEYDOWN, SDLK_w), key(SDL_KEYDOWN, SDLK_w, 1), key(SDL_KEYDOWN, SDLK_VOLUMEUP)});
    // Of the three events only the first press of w is applied: the second is an auto-repeat and
    // the volume key has no name.
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_TRUE(input.KeyDown("w"));
    EXPECT_EQ(input.Axis("Vertical"), 1.0f);
    frame({key(SDL_KEYDOWN, SDLK_AC_BACK)});
    EXPECT_TRUE(input.KeyDown(InputSystem::kBackKey));
    frame({key(SDL_KEYUP, SDLK_w)});
    EXPECT_TRUE(input.KeyUp("w"));
}

// A wheel has no held state, so a notch is sent as a press and a release within one frame. Both
// edges are then visible in that frame, and the key does not read as held afterwards.
TEST_F(WindowInput, WheelNotchesTapTheZoomKeys) {
    frame({wheel(1)});
    EXPECT_TRUE(input.KeyDown(ControlKeys::kZoomIn));
    EXPECT_TRUE(input.KeyUp(ControlKeys::kZoomIn));
    EXPECT_FALSE(input.key(ControlKeys::kZoomIn));
    frame({wheel(-2)});
    EXPECT_TRUE(input.KeyDown(ControlKeys::kZoomOut));
    // "Natural" scrolling reports the notch the other way round.
    frame({wheel(-1, true)});
    EXPECT_TRUE(input.KeyDown(ControlKeys::kZoomIn));
}

// SDL's finger ids are arbitrary, so they are renumbered from the lowest free number: 1001 becomes
// 0 and 2002 becomes 1. Positions are scaled and flipped without a half-pixel shift: (0.25, 0.25)
// lands at 0.25 * 1280 = 320 and 0.75 * 720 = 540.
TEST_F(WindowInput, FingersBecomeTouchesAndTheFirstIsThePointer) {
    frame({finger(SDL_FINGERDOWN, 1001, 0.25f, 0.25f)});
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].fingerId, 0);
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(320.0f, 540.0f));
    EXPECT_TRUE(input.MouseButtonDown(0));

    frame({finger(SDL_FINGERDOWN, 2002, 0.75f, 0.5f), finger(SDL_FINGERMOTION, 1001, 0.5f, 0.25f)});
    ASSERT_EQ(input.Touches().size(), 2u);
    EXPECT_EQ(input.Touches()[1].fingerId, 1);
    // The pointer follows the first finger's motion to x = 0.5 * 1280 and ignores where the second
    // one went down.
    EXPECT_EQ(input.MousePosition(), glm::vec2(640.0f, 540.0f));

    // A finger dragged off the window is held at its edge.
    frame({finger(SDL_FINGERUP, 1001, 1.4f, -0.2f), finger(SDL_FINGERMOTION, 9999, 0.1f, 0.1f)});
    EXPECT_TRUE(input.MouseButtonUp(0));
    // The lift at (1.4, -0.2) is clamped to (1, 0), which is the top right corner once y is
    // flipped.
    EXPECT_EQ(input.MousePosition(), glm::vec2(1280.0f, 720.0f));
    EXPECT_EQ(applied.size(), 1u) << "the motion of a finger that is not down is dropped";

    // The freed number goes to the next finger.
    frame({finger(SDL_FINGERDOWN, 3003, 0.5f, 0.5f)});
    ASSERT_EQ(input.Touches().size(), 2u);
    // The finger number is not the place in the list: finger 1 is still down and comes first, and
    // the new finger follows it with number 0.
    EXPECT_EQ(input.Touches()[1].fingerId, 0);
}

TEST_F(WindowInput, ReleaseAllLetsGoOfWhatIsHeld) {
    frame({key(SDL_KEYDOWN, SDLK_w), mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 100),
           finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), padButton(SDL_CONTROLLER_BUTTON_B, true)});
    // All four devices must really hold something first. The finger holds mouse button 0 and the
    // pad's B holds escape.
    ASSERT_TRUE(input.key("w") && input.MouseButton(1) && input.MouseButton(0) && input.key("escape"));
    source->ReleaseAll();
    // ReleaseAll only queues the releases. The game sees them in the next frame, even one without
    // new events.
    frame();
    EXPECT_TRUE(input.KeyUp("w"));
    EXPECT_TRUE(input.KeyUp("escape"));
    EXPECT_TRUE(input.MouseButtonUp(1));
    EXPECT_TRUE(input.MouseButtonUp(0));
    // A lifted touch may still be listed for the frame in which it ends.
    EXPECT_TRUE(input.Touches().empty() || input.Touches()[0].phase == engine::TouchPhase::Ended);
    source->ReleaseAll();
    frame();
    EXPECT_TRUE(applied.empty()) << "nothing is released twice";
}

// ---------------------------------------------------------------- gamepad

TEST_F(WindowInput, StickDragsThePointerFromTheCentreOutsideTheDeadZone) {
    frame({padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.15f)});
    EXPECT_FALSE(input.MouseButton(0)) << "inside the dead zone";

    // A drag needs a press to start from, so leaving the dead zone presses button 0 at the centre
    // of the 1280 by 720 screen and moves the pointer in the same frame.
    frame({padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f)});
    EXPECT_TRUE(input.MouseButtonDown(0));
    EXPECT_EQ(input.PressPosition(), glm::vec2(640.0f, 360.0f));
    // Full tilt for one 1/60 s frame.
    EXPECT_NEAR(input.PointerDelta().x, SdlGamepad::kLookSpeed / 60.0f, 0.01f);
    EXPECT_NEAR(input.PointerDelta().y, 0.0f, 0.01f);

    // Pushing the left stick up looks up: the pointer rises. Half tilt past the dead zone is a quarter speed.
    frame({padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f), padAxis(SDL_CONTROLLER_AXIS_LEFTY, -0.6f)});
    EXPECT_FALSE(input.MouseButtonDown(0)) << "the drag goes on";
    // The numbers fit a dead zone of 0.2 with a squared response: (0.6 - 0.2) / 0.8 = 0.5, and 0.5
    // * 0.5 = 0.25. SDL's stick y is negative when pushed up.
    EXPECT_NEAR(input.PointerDelta().y, 0.25f * SdlGamepad::kLookSpeed / 60.0f, 0.05f);
    EXPECT_GT(input.Axis("Mouse Y"), 0.0f);

    // The right stick went back to rest a frame ago, so with the left one inside the dead zone
    // too, nothing keeps the drag going.
    frame({padAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.1f)});
    EXPECT_TRUE(input.MouseButtonUp(0));
    EXPECT_FALSE(source->Gamepad().Looking());
}

TEST_F(WindowInput, StickLeavesAPointerHeldByTheMouseAlone) {
    frame({mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100)});
    frame({padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f)});
    EXPECT_FALSE(source->Gamepad().Looking());
    // With the left button already held by the mouse, the stick must add no events at all, or it
    // would pull that drag away.
    EXPECT_TRUE(applied.empty());
}

TEST_F(WindowInput, StickTurnsTheLookControlAsADragDoes) {
    auto& view = world.CreateGameObject("View");
    auto& look = view.AddComponent<kit::FPSLook>();
    frame();
    const float before = look.yaw();
    for (int i = 0; i < 30; ++i) {
        // The tilt is sent once and must be remembered, since SDL reports an axis only when it
        // changes. The remaining 29 frames turn the view without any event.
        frame(i == 0 ? std::initializer_list<SDL_Event>{padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f)}
                     : std::initializer_list<SDL_Event>{});
    }
    EXPECT_GT(look.yaw(), before + 10.0f);
}

struct PadKeyCase {
    // Also used as the test's name suffix, so it must be unique and hold only characters
    // GoogleTest accepts in a name.
    const char* what;
    bool button; // a button, else an axis
    Uint8 id;
    const char* key;
};
void PrintTo(const PadKeyCase& c, std::ostream* os) {
    *os << c.what;
}

// WindowInput already derives from testing::Test, so the parameter comes from the bare interface.
// TestWithParam would bring in a second Test base.
class PadKey : public WindowInput, public testing::WithParamInterface<PadKeyCase> {};

TEST_P(PadKey, HoldsItsKeyWhileHeld) {
    const auto& c = GetParam();
    // Lets one test body drive both kinds of control: a button counts as down above 0.5, an axis
    // takes the value itself.
    auto push = [&](float v) { return c.button ? padButton(c.id, v > 0.5f) : padAxis(c.id, v); };
    frame({push(1.0f)});
    EXPECT_TRUE(input.KeyDown(c.key));
    if (!c.button) {
        // A trigger eased part-way back still holds; near rest it lets go.
        frame({push(0.4f)});
        EXPECT_TRUE(input.key(c.key));
        frame({push(0.7f)});
        EXPECT_FALSE(input.KeyDown(c.key)) << "no second press without a release";
    }
    frame({push(0.0f)});
    EXPECT_TRUE(input.KeyUp(c.key));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PadKey,
    testing::Values(
        PadKeyCase{"RightTriggerFires", false, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, ControlKeys::kFire},
        PadKeyCase{"LeftTriggerScopes", false, SDL_CONTROLLER_AXIS_TRIGGERLEFT, ControlKeys::kScope},
        PadKeyCase{"RightShoulderZoomsIn", true, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, ControlKeys::kZoomIn},
        PadKeyCase{"LeftShoulderZoomsOut", true, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, ControlKeys::kZoomOut},
        PadKeyCase{"BackIsTheBackKey", true, SDL_CONTROLLER_BUTTON_BACK, ControlKeys::kBack},
        PadKeyCase{"BIsTheBackKey", true, SDL_CONTROLLER_BUTTON_B, ControlKeys::kBack}),
    [](const auto& info) { return std::string(info.param.what); });

// Two pad buttons share this key, so releasing one of them must not release the key while the
// other is down.
TEST_F(WindowInput, BackKeyStaysHeldUntilEveryPadButtonOnItLetsGo) {
    frame({padButton(SDL_CONTROLLER_BUTTON_BACK, true), padButton(SDL_CONTROLLER_BUTTON_B, true)});
    frame({padButton(SDL_CONTROLLER_BUTTON_BACK, false)});
    EXPECT_TRUE(input.key("escape"));
    frame({padButton(SDL_CONTROLLER_BUTTON_B, false)});
    EXPECT_TRUE(input.KeyUp("escape"));
}

TEST_F(WindowInput, PadStepsThroughTheScreensButtonsInReadingOrderAndPressesThere) {
    // Two in a row at the top (slightly off level), one below.
    const std::vector<glm::vec2> buttons{{900, 100}, {300, 500}, {700, 503}};
    // The hook refers to the local vector, so no step may be handled after this test body has
    // ended.
    source->buttonCentres = [&] { return buttons; };
    frame({padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)});
    // With y up, the row near 500 is the top one. The 3 units between 500 and 503 do not split it,
    // so the left button comes first although the other is slightly higher.
    EXPECT_EQ(input.MousePosition(), glm::vec2(300, 500));
    EXPECT_FALSE(input.MouseButton(0)) << "stepping only moves the pointer";
    // X steps forward as the d-pad's down and right do; the release in the same frame moves
    // nothing.
    frame({padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false), padButton(SDL_CONTROLLER_BUTTON_X, true)});
    EXPECT_EQ(input.MousePosition(), glm::vec2(700, 503));
    frame({padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)});
    EXPECT_EQ(input.MousePosition(), glm::vec2(900, 100));
    // Another down event without a release between them still steps, because each down event
    // counts as one step.
    frame({padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)});
    EXPECT_EQ(input.MousePosition(), glm::vec2(300, 500)) << "past the last it wraps to the first";
    frame({padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true)});
    EXPECT_EQ(input.MousePosition(), glm::vec2(900, 100));

    frame({padButton(SDL_CONTROLLER_BUTTON_A, true)});
    EXPECT_TRUE(input.MouseButtonDown(0));
    EXPECT_EQ(input.PressPosition(), glm::vec2(900, 100));
    frame({padButton(SDL_CONTROLLER_BUTTON_A, false)});
    EXPECT_TRUE(input.MouseButtonUp(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(900, 100));

    // The mouse moved off every button: the next step starts over.
    frame({motion(5, 5), padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true)});
    EXPECT_EQ(input.MousePosition(), glm::vec2(900, 100)) << "going back from no button lands on the last";
}

// ---------------------------------------------------------------- gamepad on the screens' buttons

// Draws one immediate-mode button each pass, counting its clicks.
class OneGuiButton final : public engine::Component {
public:
    int clicks = 0;
    void OnGUI() override {
        // The rect is in GUI space, y down. Its centre (200, 100) is therefore (200, 620) on a
        // 720-high screen with y up, which is where the pad has to put the pointer.
        if (engine::GUI::Button(engine::Rect{100, 50, 200, 100}, "Retry")) {
            ++clicks;
        }
    }
};

struct PadOnScreens : UiScene, testing::Test {
    SdlInputSource* source = nullptr;
    int playClicks = 0;

    PadOnScreens() {
        auto s = std::make_unique<SdlInputSource>();
        source = s.get();
        source->SetSize({1280, 720}, {1280, 720});
        // Asked anew whenever the source needs the stops, so buttons that a test adds later are
        // found too.
        source->buttonCentres = [this] { return engine::WindowLoop::ButtonCentres(world); };
        input.AddSource(std::move(s));

        auto& hud = canvas("Hud");
        button("Play", hud, {1000, 360}, {160, 80}, &playClicks);
        button("Covered", hud, {640, 100}, {160, 80}, nullptr);
        button("Locked", hud, {1000, 100}, {160, 80}, nullptr).interactable = false;
        // A panel of a higher canvas lies over one button.
        auto& over = canvas("Overlay", 1);
        // The panel spans x 440 to 840 and y 0 to 200, which hides all of Covered. Locked starts
        // at x 920, clear of the panel, so it drops out for not being interactable alone.
        element("Panel", over, {640, 100}, {400, 200}).gameObject().AddComponent<engine::Image>();
    }

    void frame(std::initializer_list<SDL_Event> events = {}) {
        for (const auto& e : events) {
            source->handle(e);
        }
        world.step(1);
    }
};

TEST_F(PadOnScreens, ButtonsThatCanBePressedAreTheStops) {
    world.CreateGameObject("Menu").AddComponent<OneGuiButton>();
    world.step(1); // one GUI pass, so its button is known
    const auto stops = engine::WindowLoop::ButtonCentres(world);
    ASSERT_EQ(stops.size(), 2u);
    // The list is not in reading order: Play comes first although the GUI button is higher up. The
    // source does the ordering when it steps.
    EXPECT_EQ(stops[0], glm::vec2(1000, 360));
    EXPECT_EQ(stops[1], glm::vec2(200, 620)) << "the immediate-mode button, flipped to y up";
}

TEST_F(PadOnScreens, StepAndPressClicksAButtonAndTheGuiOne) {
    auto& gui = world.CreateGameObject("Menu").AddComponent<OneGuiButton>();
    // An immediate-mode button exists only once its OnGUI has run, so one frame must pass before
    // the pad can step to it.
    frame();
    // Reading order: the GUI button (top left) first, then Play.
    frame({padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)});
    frame({padButton(SDL_CONTROLLER_BUTTON_A, true)});
    frame({padButton(SDL_CONTROLLER_BUTTON_A, false)});
    EXPECT_EQ(gui.clicks, 1);
    // The step starts from where the pointer was left, on the GUI button, so it goes on to Play.
    frame({padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)});
    frame({padButton(SDL_CONTROLLER_BUTTON_A, true)});
    frame({padButton(SDL_CONTROLLER_BUTTON_A, false)});
    EXPECT_EQ(playClicks, 1);
}

} // namespace
} // namespace hg::test
