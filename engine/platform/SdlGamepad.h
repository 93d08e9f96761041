#pragma once

#include "engine/input/InputEvent.h"

#include <SDL.h>
#include <glm/vec2.hpp>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace hg::engine {

class Log;

// What the gamepad needs to know of the screen to work the pointer.
struct GamepadContext {
    glm::vec2 screenSize{1280.0f, 720.0f};
    glm::vec2 pointer{0.0f, 0.0f};
    // The mouse's left button or a finger holds the pointer: the pad leaves it alone.
    bool pointerHeld = false;
    // Centres of the buttons on screen now, screen pixels y up.
    std::function<std::vector<glm::vec2>()> buttons;
};

// Game controllers through SDL's game-controller API, played as the rest of the input:
// - either stick looks: out of its dead zone it presses the pointer at the centre of the screen and drags
//   it, so the look control turns just as it does under a finger; back in the dead zone it lets go;
// - right trigger fires, left trigger scopes, right shoulder zooms in, left shoulder out (ControlKeys);
// - back, start and B are the back key;
// - the d-pad and X move the pointer through the screen's buttons in reading order, A presses there.
// Several pads count as one.
class SdlGamepad {
public:
    static constexpr float kDeadZone = 0.2f;
    // Pointer pixels per second with a stick all the way over; the speed rises with the square of the tilt
    // so that small moves aim finely.
    static constexpr float kLookSpeed = 700.0f;
    // A trigger presses past the first and lets go below the second, so a resting finger does not chatter.
    static constexpr float kTriggerPress = 0.5f;
    static constexpr float kTriggerRelease = 0.3f;

    explicit SdlGamepad(Log* log = nullptr) : log_(log) {}
    ~SdlGamepad();
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    // Controller events (added, removed, buttons, axes); returns false for any other event.
    bool handle(const SDL_Event& e, const GamepadContext& ctx, std::vector<InputEvent>& out);
    // Moves the look drag on by `seconds` of the sticks' tilt.
    void update(double seconds, const GamepadContext& ctx, std::vector<InputEvent>& out);
    // Lets go of everything the pads hold.
    void ReleaseAll(std::vector<InputEvent>& out);
    // Closes every pad, before SDL's controller subsystem goes.
    void CloseAll();

    int Connected() const { return static_cast<int>(open_.size()); }
    bool Looking() const { return looking_; }
    // Both sticks' tilt after the dead zone, each axis -1..1, y up.
    glm::vec2 Look() const;

private:
    void key(const char* name, bool down, std::vector<InputEvent>& out);
    void press(bool down, const GamepadContext& ctx, std::vector<InputEvent>& out);
    void step(int direction, const GamepadContext& ctx, std::vector<InputEvent>& out);
    void Trigger(int axis, float value, const char* name, std::vector<InputEvent>& out);
    void log(const std::string& text) const;

    Log* log_;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes_{};
    std::array<bool, SDL_CONTROLLER_AXIS_MAX> triggerDown_{};
    // How many pad buttons hold each key: back, start and B share one.
    std::map<std::string, int> keys_;
    bool pressing_ = false;
    glm::vec2 pressAt_{0.0f, 0.0f};
    bool looking_ = false;
    glm::vec2 lookAt_{0.0f, 0.0f};
};

} // namespace hg::engine
