/*
 * Turns game controllers into the same key and pointer events a keyboard and mouse give. handle()
 * takes SDL's events: buttons and triggers act at once, while stick positions are only stored in
 * axes_. update() then turns the stored tilt into a pointer drag, frame by frame. The A button and
 * the stick drag both use pointer button 0, so each refuses to start while the other is active or
 * the pointer is already held. Held state is shared by all open controllers.
 */
#include "engine/platform/SdlGamepad.h"

#include "engine/core/Log.h"
#include "engine/platform/ControlKeys.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace hg::engine {

namespace {

// Three buttons lead to the same back key; key() counts them, so they can overlap. Null sends
// handle() on to the press and step buttons.
const char* keyOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_START:
    case SDL_CONTROLLER_BUTTON_B:
        return ControlKeys::kBack;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return ControlKeys::kZoomIn;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return ControlKeys::kZoomOut;
    default:
        return nullptr;
    }
}

// +1 to the next button on screen, -1 to the one before, 0 for a button that does not step.
int stepOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
    case SDL_CONTROLLER_BUTTON_X:
        return 1;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return -1;
    default:
        return 0;
    }
}

float axisValue(Sint16 raw) {
    // The raw range is lopsided: -32768 / 32767 falls just below -1, which the clamp corrects.
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

// A stick's tilt with the dead zone cut out and the rest stretched back over 0..1, direction kept.
glm::vec2 deadZoned(glm::vec2 v) {
    // With a dead zone of 0.2, for example, a tilt of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, so
    // movement starts from zero at the zone's edge instead of jumping. A corner tilt longer than 1
    // is cut to length 1.
    const float m = glm::length(v);
    if (m <= SdlGamepad::kDeadZone) {
        return {0.0f, 0.0f};
    }
    const float scaled = std::min(1.0f, (m - SdlGamepad::kDeadZone) / (1.0f - SdlGamepad::kDeadZone));
    return v / m * scaled;
}

} // namespace

SdlGamepad::~SdlGamepad() {
    CloseAll();
}

// Sends no release events; ReleaseAll() does that.
void SdlGamepad::CloseAll() {
    for (auto& [id, pad] : open_) {
        SDL_GameControllerClose(pad);
    }
    open_.clear();
}

void SdlGamepad::log(const std::string& text) const {
    if (log_) {
        log_->Write(text);
    }
}

glm::vec2 SdlGamepad::Look() const {
    // SDL's sticks read y down; the pointer runs y up.
    const glm::vec2 left = deadZoned({axes_[SDL_CONTROLLER_AXIS_LEFTX], -axes_[SDL_CONTROLLER_AXIS_LEFTY]});
    const glm::vec2 right =
        deadZoned({axes_[SDL_CONTROLLER_AXIS_RIGHTX], -axes_[SDL_CONTROLLER_AXIS_RIGHTY]});
    // Both sticks steer and their tilts add up. The clamp works on each axis, so a diagonal can
    // still be longer than 1, which update() caps.
    return glm::clamp(left + right, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void SdlGamepad::key(const char* name, bool down, std::vector<InputEvent>& out) {
    // Counts the controls holding each name. With Start and B both down, the first press sends
    // KeyDown and only the last release sends KeyUp. A release at count 0, as after ReleaseAll(),
    // is ignored.
    int& held = keys_[name];
    if (down && held++ == 0) {
        out.push_back(InputEvent::KeyDown(name));
    } else if (!down && held > 0 && --held == 0) {
        out.push_back(InputEvent::KeyUp(name));
    }
}

void SdlGamepad::press(bool down, const GamepadContext& ctx, std::vector<InputEvent>& out) {
    if (down && !pressing_ && !looking_ && !ctx.pointerHeld) {
        pressing_ = true;
        // The release is sent from this same spot, even if the pointer has moved since. A press
        // that was refused leaves pressing_ false, so its release sends nothing.
        pressAt_ = ctx.pointer;
        out.push_back(InputEvent::PointerDown(pressAt_, 0));
    } else if (!down && pressing_) {
        pressing_ = false;
        out.push_back(InputEvent::PointerUp(pressAt_, 0));
    }
}

void SdlGamepad::step(int direction, const GamepadContext& ctx, std::vector<InputEvent>& out) {
    if (looking_ || pressing_ || ctx.pointerHeld || !ctx.buttons) {
        return;
    }
    std::vector<glm::vec2> targets = ctx.buttons();
    if (targets.empty()) {
        return;
    }
    // Reading order: rows from the top, left to right within a row.
    constexpr float kRow = 8.0f;
    std::sort(targets.begin(), targets.end(), [](glm::vec2 a, glm::vec2 b) {
        if (std::abs(a.y - b.y) > kRow) {
            return a.y > b.y;
        }
        return a.x < b.x;
    });
    const int n = static_cast<int>(targets.size());
    // No selected index is stored: the target within 2 units of the pointer is the current one,
    // and -1 means there is none. Each step therefore relies on the pointer having followed the
    // previous PointerMove.
    int at = -1;
    for (int i = 0; i < n; ++i) {
        if (glm::distance(targets[static_cast<size_t>(i)], ctx.pointer) < 2.0f) {
            at = i;
            break;
        }
    }
    // From no button the first step lands on the first (or, going back, the last).
    const int next = at < 0 ? (direction > 0 ? 0 : n - 1) : ((at + direction) % n + n) % n;
    // The double remainder wraps both ways: among three targets, going back from index 0 gives (-1
    // % 3 + 3) % 3 = 2.
    out.push_back(InputEvent::PointerMove(targets[static_cast<size_t>(next)]));
}

void SdlGamepad::Trigger(int axis, float value, const char* name, std::vector<InputEvent>& out) {
    // Pressing and releasing have separate thresholds, and a value between them keeps the current
    // state, so a trigger hovering near one doesn't send a stream of presses. It goes through
    // key(), and so shares the count with any button of the same name.
    bool& down = triggerDown_[static_cast<size_t>(axis)];
    if (!down && value >= kTriggerPress) {
        down = true;
        key(name, true, out);
    } else if (down && value <= kTriggerRelease) {
        down = false;
        key(name, false, out);
    }
}

// Returns true for every controller event it recognises, even one that adds nothing to out.
bool SdlGamepad::handle(const SDL_Event& e, const GamepadContext& ctx, std::vector<InputEvent>& out) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // For an added device SDL gives an index, but for a removed one the instance id. The map
        // is therefore keyed by instance id, so the removal can find its entry.
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (!pad) {
            log(fmt::format("Gamepad: cannot open controller {}: {}", e.cdevice.which, SDL_GetError()));
            return true;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        // SDL counts opens of the same controller, so this close only gives back the extra one.
        if (open_.contains(id)) {
            SDL_GameControllerClose(pad); // already open: SDL reports pads present at start-up twice
            return true;
        }
        open_[id] = pad;
        const char* name = SDL_GameControllerName(pad);
        log(fmt::format("Gamepad: {} connected", name ? name : "controller"));
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = open_.find(e.cdevice.which);
        if (it != open_.end()) {
            SDL_GameControllerClose(it->second);
            open_.erase(it);
            log("Gamepad: disconnected");
        }
        // Whatever it held would otherwise stay down.
        ReleaseAll(out);
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        const Uint8 b = e.cbutton.button;
        // Step buttons act on the press alone; their releases pass without effect.
        if (const char* k = keyOf(b)) {
            key(k, down, out);
        } else if (b == SDL_CONTROLLER_BUTTON_A) {
            press(down, ctx, out);
        } else if (const int s = stepOf(b); s != 0 && down) {
            step(s, ctx, out);
        }
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const int a = e.caxis.axis;
        // Keeps the index inside axes_.
        if (a < 0 || a >= SDL_CONTROLLER_AXIS_MAX) {
            return true;
        }
        const float v = axisValue(e.caxis.value);
        axes_[static_cast<size_t>(a)] = v;
        if (a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
            Trigger(a, v, ControlKeys::kFire, out);
        } else if (a == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
            Trigger(a, v, ControlKeys::kScope, out);
        }
        return true;
    }
    default:
        return false;
    }
}

void SdlGamepad::update(double seconds, const GamepadContext& ctx, std::vector<InputEvent>& out) {
    const glm::vec2 tilt = Look();
    const float len = glm::length(tilt);
    // The dead zone returns exact zeros, so a resting stick really gives 0 here and ends the drag.
    if (len <= 0.0f) {
        if (looking_) {
            looking_ = false;
            out.push_back(InputEvent::PointerUp(lookAt_, 0));
        }
        return;
    }
    if (!looking_) {
        // The tilt stays stored, so a drag blocked here starts on a later update once the pointer
        // is free.
        if (ctx.pointerHeld || pressing_) {
            return;
        }
        looking_ = true;
        lookAt_ = ctx.screenSize * 0.5f;
        out.push_back(InputEvent::PointerDown(lookAt_, 0));
    }
    // A stalled frame must not fling the view round.
    const float dt = static_cast<float>(std::clamp(seconds, 0.0, 0.1));
    const float m = std::min(1.0f, len);
    // The square gives fine control near the centre: half tilt moves at a quarter of full speed. A
    // frame of 2 seconds counts as 0.1.
    lookAt_ += tilt / len * (m * m) * kLookSpeed * dt;
    out.push_back(InputEvent::PointerMove(lookAt_));
}

void SdlGamepad::ReleaseAll(std::vector<InputEvent>& out) {
    // One KeyUp per name, however many controls held it.
    for (auto& [name, held] : keys_) {
        if (held > 0) {
            out.push_back(InputEvent::KeyUp(name));
        }
    }
    keys_.clear();
    triggerDown_ = {};
    // With the tilt forgotten, update() starts no new drag until the stick reports again.
    axes_ = {};
    if (pressing_) {
        pressing_ = false;
        out.push_back(InputEvent::PointerUp(pressAt_, 0));
    }
    if (looking_) {
        looking_ = false;
        out.push_back(InputEvent::PointerUp(lookAt_, 0));
    }
}

} // namespace hg::engine
