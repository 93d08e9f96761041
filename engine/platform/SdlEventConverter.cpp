/*
 * Translates one SDL event at a time into engine input events while remembering which keys,
 * buttons and fingers are down. Convert() updates that record as it appends events, and
 * ReleaseAll() uses it to end whatever is still held. Positions pass through FromWindow() or
 * FromNormalised(), so SetSize() has to follow the window's size for them to be right.
 */
#include "engine/platform/SdlEventConverter.h"

#include <glm/common.hpp>

#include <algorithm>

namespace hg::engine {

namespace {

struct NamedKey {
    SDL_Keycode key;
    const char* name;
};

// Searched from the top after KeyName() has dealt with letters, digits and function keys. Several
// keycodes may share a name, as the phone's back key does with escape, but the keypad's Enter has
// a name of its own.
constexpr NamedKey kNamedKeys[] = {
    {SDLK_SPACE, "space"},
    {SDLK_ESCAPE, "escape"},
    {SDLK_AC_BACK, "escape"},
    {SDLK_RETURN, "return"},
    {SDLK_RETURN2, "return"},
    {SDLK_KP_ENTER, "enter"},
    {SDLK_BACKSPACE, "backspace"},
    {SDLK_TAB, "tab"},
    {SDLK_DELETE, "delete"},
    {SDLK_INSERT, "insert"},
    {SDLK_HOME, "home"},
    {SDLK_END, "end"},
    {SDLK_PAGEUP, "page up"},
    {SDLK_PAGEDOWN, "page down"},
    {SDLK_UP, "up"},
    {SDLK_DOWN, "down"},
    {SDLK_LEFT, "left"},
    {SDLK_RIGHT, "right"},
    {SDLK_LSHIFT, "left shift"},
    {SDLK_RSHIFT, "right shift"},
    {SDLK_LCTRL, "left ctrl"},
    {SDLK_RCTRL, "right ctrl"},
    {SDLK_LALT, "left alt"},
    {SDLK_RALT, "right alt"},
    {SDLK_LGUI, "left cmd"},
    {SDLK_RGUI, "right cmd"},
    {SDLK_CAPSLOCK, "caps lock"},
    {SDLK_MENU, "menu"},
    {SDLK_APPLICATION, "menu"},
    {SDLK_MINUS, "-"},
    {SDLK_EQUALS, "="},
    {SDLK_LEFTBRACKET, "["},
    {SDLK_RIGHTBRACKET, "]"},
    {SDLK_SEMICOLON, ";"},
    {SDLK_QUOTE, "'"},
    {SDLK_COMMA, ","},
    {SDLK_PERIOD, "."},
    {SDLK_SLASH, "/"},
    {SDLK_BACKSLASH, "\\"},
    {SDLK_BACKQUOTE, "`"},
};

// SDL numbers the mouse buttons from 1 and puts the middle one second.
int engineButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

} // namespace

std::string SdlEventConverter::KeyName(SDL_Keycode key) {
    // SDL's keycodes for letters and digits are their ASCII codes, so the cast alone gives the
    // name.
    if (key >= SDLK_a && key <= SDLK_z) {
        return std::string(1, static_cast<char>(key));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return std::string(1, static_cast<char>(key));
    }
    // The number pad types digits too.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return std::string(1, static_cast<char>('1' + (key - SDLK_KP_1)));
    }
    // SDL numbers the keypad's 0 after its 9, so it can't join the range above.
    if (key == SDLK_KP_0) {
        return "0";
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return "f" + std::to_string(1 + key - SDLK_F1);
    }
    // SDL's codes for F13 onwards don't follow on from F12, hence a second range with its own
    // base.
    if (key >= SDLK_F13 && key <= SDLK_F15) {
        return "f" + std::to_string(13 + key - SDLK_F13);
    }
    for (const auto& k : kNamedKeys) {
        if (k.key == key) {
            return k.name;
        }
    }
    return {};
}

void SdlEventConverter::SetSize(glm::ivec2 window, glm::ivec2 drawable) {
    // At least 1 each way, since FromWindow() divides by the window's size.
    window_ = glm::max(window, glm::ivec2(1));
    drawable_ = glm::max(drawable, glm::ivec2(1));
}

// With a 1280x720 window on a 2560x1440 drawable the scale is 2, so the window's top left pixel
// (0, 0) becomes (1, 1439).
glm::vec2 SdlEventConverter::FromWindow(int x, int y) const {
    // The centre of the pixel under the pointer, flipped so y runs up from the bottom edge.
    const glm::vec2 scale = glm::vec2(drawable_) / glm::vec2(window_);
    return {(static_cast<float>(x) + 0.5f) * scale.x,
            static_cast<float>(drawable_.y) - (static_cast<float>(y) + 0.5f) * scale.y};
}

glm::vec2 SdlEventConverter::FromNormalised(float x, float y) const {
    // A finger dragged off the window keeps being reported; hold it at the edge.
    x = std::clamp(x, 0.0f, 1.0f);
    y = std::clamp(y, 0.0f, 1.0f);
    // SDL's finger positions run from 0 to 1 with y down: (0.25, 0.25) on a 1280x720 drawable
    // becomes (320, 540).
    return {x * static_cast<float>(drawable_.x), (1.0f - y) * static_cast<float>(drawable_.y)};
}

bool SdlEventConverter::Convert(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // The system's auto-repeat is dropped, so a held key gives a single KeyDown.
        if (e.key.repeat != 0) {
            return false;
        }
        std::string name = KeyName(e.key.keysym.sym);
        if (name.empty()) {
            return false;
        }
        if (e.type == SDL_KEYDOWN) {
            // The record takes its copy before the name is moved into the event.
            keys_.insert(name);
            out.push_back(InputEvent::KeyDown(std::move(name)));
        } else {
            keys_.erase(name);
            out.push_back(InputEvent::KeyUp(std::move(name)));
        }
        return true;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) {
            return false;
        }
        pointer_ = FromWindow(e.motion.x, e.motion.y);
        out.push_back(InputEvent::PointerMove(pointer_));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int b = engineButton(e.button.button);
        if (e.button.which == SDL_TOUCH_MOUSEID || b < 0) {
            return false;
        }
        // A button event carries its own position, so the pointer is right even if no motion came
        // first.
        pointer_ = FromWindow(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            buttons_.insert(b);
            out.push_back(InputEvent::PointerDown(pointer_, b));
        } else {
            buttons_.erase(b);
            out.push_back(InputEvent::PointerUp(pointer_, b));
        }
        return true;
    }
    case SDL_MOUSEWHEEL: {
        // A purely sideways scroll has y of 0 and zooms nothing.
        if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) {
            return false;
        }
        const bool flipped = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED;
        // A flipped wheel reports the opposite sign: y of 1 while flipped gives true != true, so
        // it counts as down and zooms out.
        const bool up = (e.wheel.y > 0) != flipped;
        const char* key = up ? ControlKeys::kZoomIn : ControlKeys::kZoomOut;
        // A notch is a tap: down and up in the same frame.
        out.push_back(InputEvent::KeyDown(key));
        // Both halves are sent here, so the wheel never enters keys_ and ReleaseAll() has nothing
        // to lift for it.
        out.push_back(InputEvent::KeyUp(key));
        return true;
    }
    case SDL_FINGERDOWN: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || fingers_.contains(e.tfinger.fingerId)) {
            return false;
        }
        // Takes the lowest number no finger holds. With 0 and 1 down, lifting 0 frees it, and the
        // next finger becomes 0 while the other stays 1.
        int id = 0;
        while (
            std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second.id == id; })) {
            ++id;
        }
        const glm::vec2 p = FromNormalised(e.tfinger.x, e.tfinger.y);
        fingers_[e.tfinger.fingerId] = {id, p};
        out.push_back(InputEvent::TouchBegan(id, p));
        return true;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        auto it = fingers_.find(e.tfinger.fingerId);
        // A finger without a record, for instance one already ended by ReleaseAll(), stays silent
        // until it goes down again.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || it == fingers_.end()) {
            return false;
        }
        const glm::vec2 p = FromNormalised(e.tfinger.x, e.tfinger.y);
        if (e.type == SDL_FINGERMOTION) {
            it->second.at = p;
            out.push_back(InputEvent::TouchMoved(it->second.id, p));
        } else {
            // The event reads the finger's number through the iterator, so it has to come before
            // the erase.
            out.push_back(InputEvent::TouchEnded(it->second.id, p));
            fingers_.erase(it);
        }
        return true;
    }
    default:
        return false;
    }
}

// Buttons are released at the last mouse position and fingers at their last reported one. Clearing
// the records means a second call adds nothing.
void SdlEventConverter::ReleaseAll(std::vector<InputEvent>& out) {
    for (const auto& k : keys_) {
        out.push_back(InputEvent::KeyUp(k));
    }
    keys_.clear();
    for (int b : buttons_) {
        out.push_back(InputEvent::PointerUp(pointer_, b));
    }
    buttons_.clear();
    for (const auto& [sdlId, f] : fingers_) {
        out.push_back(InputEvent::TouchEnded(f.id, f.at));
    }
    fingers_.clear();
}

} // namespace hg::engine
