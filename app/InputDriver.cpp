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

bool containsWord(std::string_view name, std::string_view word) {
    std::string a(name), b(word);
    for (auto* s : {&a, &b}) {
        for (char& c : *s) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return a.find(b) != std::string::npos;
}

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

engine::Camera* InputDriver::viewCamera() const {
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

float InputDriver::angleTo(const glm::vec3& point) const {
    engine::Camera* cam = viewCamera();
    if (!cam) {
        return 180.0f;
    }
    const glm::vec3 to = point - cam->transform().position();
    if (glm::length(to) < 1e-4f) {
        return 0.0f;
    }
    const float c = glm::dot(glm::normalize(to), glm::normalize(cam->transform().forward()));
    return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
}

float InputDriver::degreesPerPixel() const {
    float factor = 2.0f;
    if (auto* look = world_.FindObjectOfType<kit::FPSLook>()) {
        factor = look->lookFactor();
    }
    return std::max(1e-4f, std::abs(factor) * engine::InputSystem::kMouseAxisScale);
}

glm::vec2 InputDriver::anchor() const {
    // The drag starts where no control would take the press.
    static constexpr glm::vec2 kSpots[] = {
        {0.5f, 0.5f}, {0.5f, 0.7f}, {0.3f, 0.5f}, {0.7f, 0.5f}, {0.5f, 0.3f}};
    const auto* ui = world_.findService<engine::UiSystem>();
    const glm::vec2 screen(static_cast<float>(engine::Screen::width()),
                           static_cast<float>(engine::Screen::height()));
    for (glm::vec2 s : kSpots) {
        const glm::vec2 p = s * screen;
        if (!ui || !ui->raycast(p)) {
            return p;
        }
    }
    return kSpots[0] * screen;
}

void InputDriver::lookToward(const glm::vec3& point) {
    engine::Camera* cam = viewCamera();
    if (!cam || busy()) {
        return;
    }
    const glm::vec3 fwd = glm::normalize(cam->transform().forward());
    const glm::vec3 to = point - cam->transform().position();
    if (glm::length(to) < 1e-4f) {
        return;
    }
    const glm::vec3 dir = glm::normalize(to);
    auto yawOf = [](const glm::vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); };
    auto elevationOf = [](const glm::vec3& v) {
        return glm::degrees(std::asin(std::clamp(v.y, -1.0f, 1.0f)));
    };
    const float yawError = wrapDegrees(yawOf(dir) - yawOf(fwd));
    const float elevationError = elevationOf(dir) - elevationOf(fwd);
    const float perPixel = degreesPerPixel();
    // The look control turns right for a drag to the right and up for a drag upward.
    glm::vec2 step(yawError / perPixel, elevationError / perPixel);
    step *= kLookGain;
    if (glm::length(step) > kMaxStep) {
        step *= kMaxStep / glm::length(step);
    }
    if (glm::length(step) < 0.01f) {
        return;
    }
    if (held_ && glm::length(pointer_ + step - pressAt_) > kRegrip) {
        up(pointer_);
        held_ = false;
    }
    if (!held_) {
        pressAt_ = anchor();
        pointer_ = pressAt_;
        down(pressAt_);
        held_ = true;
    }
    pointer_ += step;
    move(pointer_);
}

void InputDriver::down(glm::vec2 p, int afterFrames) {
    auto& script = world_.service<engine::InputSystem>().script();
    touch_ ? script.touchBegan(0, p, afterFrames) : script.pointerDown(p, 0, afterFrames);
}

void InputDriver::move(glm::vec2 p) {
    auto& script = world_.service<engine::InputSystem>().script();
    touch_ ? script.touchMoved(0, p) : script.pointerMove(p);
}

void InputDriver::up(glm::vec2 p, int afterFrames) {
    auto& script = world_.service<engine::InputSystem>().script();
    touch_ ? script.touchEnded(0, p, afterFrames) : script.pointerUp(p, 0, afterFrames);
}

void InputDriver::releaseLook() {
    if (held_) {
        up(pointer_);
        held_ = false;
    }
}

void InputDriver::tapAt(glm::vec2 screen) {
    releaseLook();
    down(screen);
    up(screen, 1);
    pointer_ = screen;
    busyUntil_ = frame() + 2;
}

engine::Selectable* InputDriver::findControl(std::string_view name) const {
    for (auto* s : world_.FindObjectsOfType<engine::Selectable>()) {
        if (s->gameObject().name == name && s->gameObject().GetComponent<engine::RectTransform>()) {
            return s;
        }
    }
    return nullptr;
}

engine::Button* InputDriver::findButton(std::initializer_list<std::string_view> words) const {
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

void InputDriver::tapSelectable(engine::Selectable& s) {
    tapAt(s.gameObject().GetComponent<engine::RectTransform>()->screenRect().center());
}

bool InputDriver::tapControl(std::string_view name) {
    if (auto* s = findControl(name)) {
        tapSelectable(*s);
        return true;
    }
    return false;
}

void InputDriver::pressKey(const std::string& key) {
    auto& script = world_.service<engine::InputSystem>().script();
    script.keyDown(key);
    script.keyUp(key, 1);
    busyUntil_ = std::max(busyUntil_, frame() + 2);
}

bool InputDriver::fingerDown(int finger, glm::vec2 screen, std::string& why) {
    if (finger != 0 && !touch_) {
        why = "a second finger needs a touch screen (--input touch)";
        return false;
    }
    if (fingers_.contains(finger)) {
        why = fmt::format("finger {} is already down", finger);
        return false;
    }
    if (finger == 0) {
        releaseLook();
    }
    auto& script = world_.service<engine::InputSystem>().script();
    touch_ ? script.touchBegan(finger, screen) : script.pointerDown(screen, 0);
    fingers_[finger] = screen;
    busyUntil_ = std::max(busyUntil_, frame() + 1);
    return true;
}

bool InputDriver::fingerMoveTo(int finger, glm::vec2 screen, std::string& why) {
    if (!fingers_.contains(finger)) {
        why = fmt::format("finger {} is not down", finger);
        return false;
    }
    auto& script = world_.service<engine::InputSystem>().script();
    touch_ ? script.touchMoved(finger, screen) : script.pointerMove(screen);
    fingers_[finger] = screen;
    return true;
}

bool InputDriver::fingerUp(int finger, std::string& why) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) {
        why = fmt::format("finger {} is not down", finger);
        return false;
    }
    auto& script = world_.service<engine::InputSystem>().script();
    touch_ ? script.touchEnded(finger, it->second) : script.pointerUp(it->second, 0);
    fingers_.erase(it);
    busyUntil_ = std::max(busyUntil_, frame() + 1);
    return true;
}

glm::vec2 InputDriver::fingerAt(int finger) const {
    auto it = fingers_.find(finger);
    return it != fingers_.end() ? it->second : glm::vec2(0.0f);
}

bool InputDriver::busy() const {
    return frame() < busyUntil_;
}

} // namespace hg::app
