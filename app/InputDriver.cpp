/*
 * Turns aims, taps and key presses into events on the input system's script. LookToward() measures
 * the angle still to turn, converts it to pixels and moves a pointer that stays pressed from call
 * to call. Taps and finger 0 need the same pointer, so they let go of that drag first. Taps, keys
 * and finger presses or lifts push busyUntil_ ahead, and LookToward() waits while Busy() holds.
 */
#include "app/InputDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "kit/FPSLook.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace hg::app {

namespace {

// How far the drag may wander from where it was pressed before it is lifted and pressed again.
constexpr float kRegrip = 250.0f;
// The most a drag moves in one frame.
constexpr float kMaxStep = 600.0f;
// Part of the remaining angle turned per frame: less than all of it, so the view settles without overshoot.
constexpr float kLookGain = 0.7f;

// Compares lower-case copies. The cast to unsigned char is needed because tolower is undefined for
// negative char values. An empty word matches every name.
bool containsWord(std::string_view name, std::string_view word) {
    std::string a(name), b(word);
    for (auto* s : {&a, &b}) {
        for (char& c : *s) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return a.find(b) != std::string::npos;
}

// Gives the short way round: from a yaw of 170 to one of -170 the difference is -340, which
// becomes 20. The angle must be finite, or the loop would not end.
float wrapDegrees(float a) {
    while (a > 180.0f) {
        a -= 360.0f;
    }
    while (a < -180.0f) {
        a += 360.0f;
    }
    return a;
}

} // namespace

long InputDriver::frame() const {
    return world_.time().frameCount;
}

// Tries the gun's own camera, then the handler's view camera, then the main one. The result can
// still be null, so callers check it.
engine::Camera* InputDriver::ViewCamera() const {
    if (auto* handler = world_.FindObjectOfType<kit::GunHandler>()) {
        if (auto* gun = handler->currentGun.get()) {
            if (auto* cam = gun->normalCamera.get()) {
                return cam;
            }
        }
        if (auto* cam = handler->viewCamera.get()) {
            return cam;
        }
    }
    return engine::Camera::main();
}

float InputDriver::AngleTo(const glm::vec3& point) const {
    engine::Camera* cam = ViewCamera();
    if (!cam) {
        // The largest possible angle, so without a camera nothing looks aimed at.
        return 180.0f;
    }
    const glm::vec3 to = point - cam->transform().position();
    if (glm::length(to) < 1e-4f) {
        return 0.0f;
    }
    const float c = glm::dot(glm::normalize(to), glm::normalize(cam->transform().Forward()));
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
    return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
}

float InputDriver::DegreesPerPixel() const {
    float factor = 2.0f;
    if (auto* look = world_.FindObjectOfType<kit::FPSLook>()) {
        factor = look->LookFactor();
    }
    // LookToward() divides by this value, and the lower bound keeps a look factor of 0 from
    // dividing by zero.
    return std::max(1e-4f, std::abs(factor) * engine::InputSystem::kMouseAxisScale);
}

glm::vec2 InputDriver::Anchor() const {
    // The drag starts where no control would take the press.
    static constexpr glm::vec2 kSpots[] = {
        {0.5f, 0.5f}, {0.5f, 0.7f}, {0.3f, 0.5f}, {0.7f, 0.5f}, {0.5f, 0.3f}};
    const auto* ui = world_.FindService<engine::UiSystem>();
    const glm::vec2 screen(static_cast<float>(engine::Screen::Width()),
                           static_cast<float>(engine::Screen::height()));
    // The spots are fractions of the screen: on 1280 by 720 the second one is (640, 504). When the
    // UI covers all five, the centre is used all the same.
    for (glm::vec2 s : kSpots) {
        const glm::vec2 p = s * screen;
        if (!ui || !ui->raycast(p)) {
            return p;
        }
    }
    return kSpots[0] * screen;
}

void InputDriver::LookToward(const glm::vec3& point) {
    engine::Camera* cam = ViewCamera();
    if (!cam || Busy()) {
        return;
    }
    const glm::vec3 fwd = glm::normalize(cam->transform().Forward());
    const glm::vec3 to = point - cam->transform().position();
    if (glm::length(to) < 1e-4f) {
        return;
    }
    const glm::vec3 dir = glm::normalize(to);
    auto yawOf = [](const glm::vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); };
    auto elevationOf = [](const glm::vec3& v) {
        return glm::degrees(std::asin(std::clamp(v.y, -1.0f, 1.0f)));
    };
    // Without the wrap, a target just across the 180 degree line would send the view almost all
    // the way round.
    const float yawError = wrapDegrees(yawOf(dir) - yawOf(fwd));
    const float elevationError = elevationOf(dir) - elevationOf(fwd);
    const float perPixel = DegreesPerPixel();
    // The look control turns right for a drag to the right and up for a drag upward.
    glm::vec2 step(yawError / perPixel, elevationError / perPixel);
    // At 0.1 degrees per pixel an error of 10 degrees is 100 pixels, of which 70 are dragged now;
    // the 3 degrees left are handled in later frames.
    step *= kLookGain;
    if (glm::length(step) > kMaxStep) {
        // Scales both axes together, so the view keeps its direction of turn.
        step *= kMaxStep / glm::length(step);
    }
    if (glm::length(step) < 0.01f) {
        return;
    }
    // Pressed at x 640 with the pointer at 860, a step of 40 would end 260 away, so the drag is
    // lifted and pressed again at a fresh anchor. Lifting first keeps the jump back from turning
    // the view.
    if (held_ && glm::length(pointer_ + step - pressAt_) > kRegrip) {
        Up(pointer_);
        held_ = false;
    }
    if (!held_) {
        pressAt_ = Anchor();
        pointer_ = pressAt_;
        Down(pressAt_);
        held_ = true;
    }
    pointer_ += step;
    move(pointer_);
}

void InputDriver::Down(glm::vec2 p, int afterFrames) {
    auto& script = world_.service<engine::InputSystem>().script();
    touch_ ? script.TouchBegan(0, p, afterFrames) : script.PointerDown(p, 0, afterFrames);
}

void InputDriver::move(glm::vec2 p) {
    auto& script = world_.service<engine::InputSystem>().script();
    touch_ ? script.TouchMoved(0, p) : script.PointerMove(p);
}

void InputDriver::Up(glm::vec2 p, int afterFrames) {
    auto& script = world_.service<engine::InputSystem>().script();
    touch_ ? script.TouchEnded(0, p, afterFrames) : script.PointerUp(p, 0, afterFrames);
}

void InputDriver::ReleaseLook() {
    if (held_) {
        Up(pointer_);
        held_ = false;
    }
}

void InputDriver::TapAt(glm::vec2 screen) {
    ReleaseLook();
    Down(screen);
    Up(screen, 1);
    pointer_ = screen;
    // Called at frame 100, the press applies in 101 and the release in 102, so Busy() holds at 100
    // and 101.
    busyUntil_ = frame() + 2;
}

engine::Selectable* InputDriver::FindControl(std::string_view name) const {
    for (auto* s : world_.FindObjectsOfType<engine::Selectable>()) {
        // The RectTransform is required because TapSelectable() uses it without a check.
        if (s->gameObject().name == name && s->gameObject().GetComponent<engine::RectTransform>()) {
            return s;
        }
    }
    return nullptr;
}

engine::Button* InputDriver::FindButton(std::initializer_list<std::string_view> words) const {
    // Buttons are the outer loop, so the first button that fits any word wins; the order of the
    // words gives no priority.
    for (auto* b : world_.FindObjectsOfType<engine::Button>()) {
        for (auto w : words) {
            if (containsWord(b->gameObject().name, w) &&
                b->gameObject().GetComponent<engine::RectTransform>()) {
                return b;
            }
        }
    }
    return nullptr;
}

void InputDriver::TapSelectable(engine::Selectable& s) {
    TapAt(s.gameObject().GetComponent<engine::RectTransform>()->ScreenRect().Center());
}

bool InputDriver::TapControl(std::string_view name) {
    if (auto* s = FindControl(name)) {
        TapSelectable(*s);
        return true;
    }
    return false;
}

void InputDriver::PressKey(const std::string& key) {
    auto& script = world_.service<engine::InputSystem>().script();
    script.KeyDown(key);
    script.KeyUp(key, 1);
    // The maximum keeps a longer wait from an earlier call. The look drag stays held during a key
    // press.
    busyUntil_ = std::max(busyUntil_, frame() + 2);
}

bool InputDriver::FingerDown(int finger, glm::vec2 screen, std::string& why) {
    if (finger != 0 && !touch_) {
        why = "a second finger needs a touch screen (--input touch)";
        return false;
    }
    if (fingers_.contains(finger)) {
        why = fmt::format("finger {} is already down", finger);
        return false;
    }
    if (finger == 0) {
        // The look drag holds the same pointer as finger 0, so it has to be released before the
        // new press.
        ReleaseLook();
    }
    auto& script = world_.service<engine::InputSystem>().script();
    touch_ ? script.TouchBegan(finger, screen) : script.PointerDown(screen, 0);
    fingers_[finger] = screen;
    busyUntil_ = std::max(busyUntil_, frame() + 1);
    return true;
}

bool InputDriver::FingerMoveTo(int finger, glm::vec2 screen, std::string& why) {
    if (!fingers_.contains(finger)) {
        why = fmt::format("finger {} is not down", finger);
        return false;
    }
    auto& script = world_.service<engine::InputSystem>().script();
    touch_ ? script.TouchMoved(finger, screen) : script.PointerMove(screen);
    fingers_[finger] = screen;
    return true;
}

bool InputDriver::FingerUp(int finger, std::string& why) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) {
        why = fmt::format("finger {} is not down", finger);
        return false;
    }
    auto& script = world_.service<engine::InputSystem>().script();
    // Lifts the finger where it was last put or moved to, which is why the entry is erased only
    // afterwards.
    touch_ ? script.TouchEnded(finger, it->second) : script.PointerUp(it->second, 0);
    fingers_.erase(it);
    busyUntil_ = std::max(busyUntil_, frame() + 1);
    return true;
}

glm::vec2 InputDriver::FingerAt(int finger) const {
    auto it = fingers_.find(finger);
    // A finger that is not down gives (0, 0), which looks like a real position, so ask only for
    // fingers known to be down.
    return it != fingers_.end() ? it->second : glm::vec2(0.0f);
}

bool InputDriver::Busy() const {
    return frame() < busyUntil_;
}

} // namespace hg::app
