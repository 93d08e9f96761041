#pragma once

#include "engine/input/InputEvent.h"
#include "engine/platform/ControlKeys.h"

#include <SDL.h>
#include <glm/vec2.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace hg::engine {

// Turns the window's SDL events into the engine's input events: mouse and finger positions become screen
// pixels with the origin bottom left and y up, keys get the engine's names, the wheel taps the zoom keys
// (ControlKeys). SDL's mouse events made up from touches (and touches made up from the mouse) are dropped, so
// a finger reaches the game once, as a touch.
class SdlEventConverter {
public:
    // The engine's name of a key (see InputSystem::isKnownKey), or empty for keys the game has no name for.
    // The phone's back key is "escape".
    static std::string KeyName(SDL_Keycode key);

    // The window's size in SDL's coordinates and its drawable size in pixels (they differ on high-density
    // screens); positions come out in drawable pixels.
    void SetSize(glm::ivec2 window, glm::ivec2 drawable);
    glm::ivec2 DrawableSize() const { return drawable_; }

    // Appends what the event means to the game; returns false when it means nothing.
    bool Convert(const SDL_Event& e, std::vector<InputEvent>& out);
    // Lets go of every key, button and finger still held: the window lost focus and will not hear them lift.
    void ReleaseAll(std::vector<InputEvent>& out);

    // The left button or a finger is down: the game's pointer is pressed.
    bool PrimaryHeld() const { return buttons_.contains(0) || !fingers_.empty(); }
    glm::vec2 Pointer() const { return pointer_; }

private:
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromNormalised(float x, float y) const;

    glm::ivec2 window_{1280, 720};
    glm::ivec2 drawable_{1280, 720};
    glm::vec2 pointer_{0.0f, 0.0f};
    std::set<std::string> keys_;
    std::set<int> buttons_;
    // SDL's finger ids are large; the game's are the smallest free numbers, the first finger being 0.
    struct Finger {
        int id = 0;
        glm::vec2 at{0.0f, 0.0f};
    };
    std::map<SDL_FingerID, Finger> fingers_;
};

} // namespace hg::engine
