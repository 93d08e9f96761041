#pragma once

#include "engine/input/InputSource.h"
#include "engine/platform/SdlEventConverter.h"
#include "engine/platform/SdlGamepad.h"

#include <SDL.h>
#include <glm/vec2.hpp>

#include <functional>
#include <vector>

namespace hg::engine {

class Log;

// The window's input as an InputSource: the window loop hands it every SDL event it pumps, and the next input
// step takes what they meant, followed by the gamepad's look drag for the time since the last one.
class SdlInputSource final : public InputSource {
public:
    explicit SdlInputSource(Log* log = nullptr) : gamepad_(log) {}

    // The window's size in SDL's coordinates and in drawable pixels.
    void SetSize(glm::ivec2 window, glm::ivec2 drawable) { converter_.SetSize(window, drawable); }
    // Centres of the buttons on screen now (screen pixels, y up), for the gamepad to step through.
    std::function<std::vector<glm::vec2>()> buttonCentres;

    // Returns false for an event that is no input.
    bool handle(const SDL_Event& e);
    // Lets go of every key, button, finger and pad control held: their release goes to another window.
    void ReleaseAll();
    // Lets go of everything and closes the pads: the window and its controllers are going.
    void CloseDevices();

    void Poll(long frame, double realTime, std::vector<InputEvent>& out) override;

    // Where this source last put the pointer, screen pixels y up.
    glm::vec2 Pointer() const { return pointer_; }
    const SdlGamepad& Gamepad() const { return gamepad_; }
    int pending() const { return static_cast<int>(queue_.size()); }

private:
    GamepadContext Context() const;
    // Follows the pointer through the events queued from `from` on.
    void track(size_t from);

    SdlEventConverter converter_;
    SdlGamepad gamepad_;
    std::vector<InputEvent> queue_;
    glm::vec2 pointer_{0.0f, 0.0f};
    double lastPoll_ = -1;
};

} // namespace hg::engine
