#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace hg::engine {
class Button;
class Camera;
class Selectable;
class World;
} // namespace hg::engine

namespace hg::app {

// The player's hands for the bot and the scenarios: everything it does goes through the scripted input
// stream, as a touch screen or a mouse would deliver it. Looking is a held drag (the look control turns the
// view by the pointer's movement); taps land on the on-screen controls at their screen rectangles. Call the
// frame operations once between two frames; what they queue applies at the next frame's input step.
class InputDriver {
public:
    // With `touch` the hands are a finger on a touch screen instead of the mouse.
    explicit InputDriver(engine::World& w, bool touch = false) : world_(w), touch_(touch) {}

    // The camera the player sees through: the gun in hand's view camera, else the main camera.
    engine::Camera* ViewCamera() const;
    // Degrees between the view's centre line and the direction to `point`; 180 with no camera.
    float AngleTo(const glm::vec3& point) const;
    // One frame of turning the view toward `point` with the held drag. Nothing while a tap is in flight.
    void LookToward(const glm::vec3& point);
    // Lets go of the look drag.
    void ReleaseLook();

    // Press at the next frame, release at the one after; a held look drag is let go first.
    void TapAt(glm::vec2 screen);
    // Taps the centre of the active, enabled control whose object has this name; false when there is none.
    bool TapControl(std::string_view name);
    // The active, enabled control whose object is called `name`.
    engine::Selectable* FindControl(std::string_view name) const;
    // The first active button whose object name holds one of `words` (case-insensitive).
    engine::Button* FindButton(std::initializer_list<std::string_view> words) const;
    void TapSelectable(engine::Selectable& s);
    // Down at the next frame, up at the one after.
    void PressKey(const std::string& key);

    // A finger that stays down until lifted, for gestures of more than one finger at once. Finger 0 is the
    // pointer itself (the mouse, when the hands are a mouse); the others need a touch screen. Each applies
    // at the next frame's input step. False when the finger cannot do it (already down, not down, a second
    // finger on a mouse); `why` then says so.
    bool FingerDown(int finger, glm::vec2 screen, std::string& why);
    bool FingerMoveTo(int finger, glm::vec2 screen, std::string& why);
    bool FingerUp(int finger, std::string& why);
    // Where a finger that is down is now.
    glm::vec2 FingerAt(int finger) const;

    // A tap queued by the last calls has not been fully applied yet.
    bool Busy() const;

    // Degrees the view turns per pixel of drag now (the look control's factor × the input's axis scale).
    float DegreesPerPixel() const;

private:
    glm::vec2 Anchor() const;
    long frame() const;

    // The pointer's steps, by the mouse or by finger 0.
    void Down(glm::vec2 p, int afterFrames = 0);
    void move(glm::vec2 p);
    void Up(glm::vec2 p, int afterFrames = 0);

    engine::World& world_;
    bool touch_ = false;
    bool held_ = false;
    glm::vec2 pressAt_{0.0f};
    glm::vec2 pointer_{0.0f};
    long busyUntil_ = -1;
    std::map<int, glm::vec2> fingers_; // the fingers a scenario has put down, and where they are
};

} // namespace hg::app
