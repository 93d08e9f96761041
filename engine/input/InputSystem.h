#pragma once

#include "engine/core/Service.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/Touch.h"

#include <glm/vec2.hpp>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hg::engine {

class World;

// The world's input: what the sources reported, applied once per frame at the input step (the first thing
// after the clocks move), so every component sees the same state for the whole frame.
//
// Keys and mouse buttons are "down" only in the frame they went down and "up" only in the frame they went
// up. A finger is also the pointer: the first finger down presses mouse button 0 and moves the pointer
// until it lifts; further fingers show in touches() and, as pointers of their own, in pointerEvents().
// "Mouse X" / "Mouse Y" are the pointer's movement
// this frame in pixels times kMouseAxisScale; a press jumping the pointer to where a finger lands does not
// count as movement.
class InputSystem final : public Service {
public:
    static constexpr float kMouseAxisScale = 0.1f;
    // Pixels the pointer must travel from where it was pressed before the press counts as a drag.
    static constexpr float kDragThreshold = 5.0f;
    static constexpr int kMouseButtons = 3;
    // The phone's back button arrives as this key.
    static constexpr const char* kBackKey = "escape";

    explicit InputSystem(World& world);

    // The stream that tests, the bot and replays queue events on; always polled first.
    ScriptedInput& script() { return script_; }
    // Another source, polled after the script in the order added (the window's events).
    void AddSource(std::unique_ptr<InputSource> source);
    // Called with every event applied, stamped with its frame (a replay recorder listens here).
    std::function<void(long frame, const InputEvent&)> recorder;

    // Names are case-insensitive. An unknown name reads as not pressed and is logged once.
    bool key(std::string_view name) const;
    bool KeyDown(std::string_view name) const;
    bool KeyUp(std::string_view name) const;
    // Takes this frame's press of a key for the caller: nothing after it sees the key go down (an ad on the
    // screen takes the back key, as the platform gives it to the ad).
    void ConsumeKeyDown(std::string_view name);
    bool AnyKey() const { return !held_.empty() || buttons_[0] || buttons_[1] || buttons_[2]; }
    bool AnyKeyDown() const;
    bool MouseButton(int b) const;
    bool MouseButtonDown(int b) const;
    bool MouseButtonUp(int b) const;

    glm::vec2 MousePosition() const { return position_; }
    // The pointer's movement this frame, in pixels.
    glm::vec2 PointerDelta() const { return delta_; }
    // "Mouse X", "Mouse Y", "Horizontal" (a/d, left/right), "Vertical" (s/w, down/up); no smoothing. Another
    // name reads 0 and is logged once.
    float Axis(std::string_view name) const;

    // Button 0 held and moved at least kDragThreshold from where it went down.
    bool Dragging() const { return dragging_; }
    glm::vec2 PressPosition() const { return pressPosition_; }

    const std::vector<Touch>& Touches() const { return touches_; }
    // This frame's steps of every pointer (the mouse and each finger), in order.
    const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents_; }

    static bool IsKnownKey(std::string_view name);

    ServicePlace place() const override;
    void FrameStart() override;

    // Applies one event at once (frameStart applies the sources' events through it).
    void apply(const InputEvent& e);

private:
    // The primary pointer; `id` is the finger acting as it, or the mouse.
    void PointerDown(glm::vec2 p, int b, int id = PointerEvent::kMousePointer);
    void PointerUp(glm::vec2 p, int b, int id = PointerEvent::kMousePointer);
    void PointerMove(glm::vec2 p, int id = PointerEvent::kMousePointer);
    // A finger beside the primary one: a pointer for the UI only.
    void FingerStep(PointerEvent::Type type, glm::vec2 p, int id);
    // Lower-cased name, or empty (and logged once) when unknown.
    std::string CheckedKey(std::string_view name) const;
    Touch* FindTouch(int id);

    World& world_;
    ScriptedInput script_;
    std::vector<std::unique_ptr<InputSource>> sources_;
    std::vector<InputEvent> incoming_;

    std::set<std::string, std::less<>> held_, down_, up_;
    std::array<bool, kMouseButtons> buttons_{}, buttonsDown_{}, buttonsUp_{};
    glm::vec2 position_{0.0f, 0.0f};
    glm::vec2 delta_{0.0f, 0.0f};
    glm::vec2 pressPosition_{0.0f, 0.0f};
    bool dragging_ = false;
    std::vector<Touch> touches_;
    int pointerFinger_ = -1; // the finger acting as the pointer, -1 when none
    std::vector<PointerEvent> pointerEvents_;
    mutable std::set<std::string, std::less<>> warned_;
};

} // namespace hg::engine
