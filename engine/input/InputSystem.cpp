/*
 * Turns each frame's events into the state the rest of the game reads. FrameStart drops last
 * frame's presses, releases and movement, gathers what the script and then the other sources have
 * due, and feeds it to apply one event at a time. There keys end in held_, down_ and up_, while
 * the mouse and the first finger share PointerDown, PointerMove and PointerUp. Queries change
 * nothing but the set of names already warned about.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/World.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace hg::engine {

namespace {

constexpr std::string_view kNamedKeys[] = {
    "space",      "escape",      "return",    "enter",      "backspace", "tab",       "delete",   "insert",
    "home",       "end",         "page up",   "page down",  "up",        "down",      "left",     "right",
    "left shift", "right shift", "left ctrl", "right ctrl", "left alt",  "right alt", "left cmd", "right cmd",
    "caps lock",  "menu",        "-",         "=",          "[",         "]",         ";",        "'",
    ",",          ".",           "/",         "\\",         "`",
};

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) {
        // tolower is undefined for a negative char, hence the cast for bytes above 127.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// "mouse 0" .. "mouse 2" name the mouse buttons; -1 for any other name.
int mouseButtonOf(std::string_view k) {
    // The exact length makes k[6] valid and rules out "mouse 10"; "mouse 2" gives 2 and "mouse 3"
    // gives -1.
    if (k.size() == 7 && k.starts_with("mouse ") && k[6] >= '0' && k[6] < '0' + InputSystem::kMouseButtons) {
        return k[6] - '0';
    }
    return -1;
}

} // namespace

InputSystem::InputSystem(World& world) : world_(world) {
    // Lines the script up with a world already running. At frame 100, PressKey stamps 101 and 102;
    // counted from 0, the press and the release would both be overdue and land in one frame.
    script_.SetCurrentFrame(world.time().frameCount);
}

void InputSystem::AddSource(std::unique_ptr<InputSource> source) {
    if (source) {
        sources_.push_back(std::move(source));
    }
}

bool InputSystem::IsKnownKey(std::string_view name) {
    const std::string k = lower(name);
    if (k.size() == 1 && std::isalnum(static_cast<unsigned char>(k[0]))) {
        return true;
    }
    if (k.size() >= 2 && k.size() <= 3 && k[0] == 'f') {
        const int n = std::atoi(k.c_str() + 1);
        // atoi skips blanks, so the digit test is what rejects "f 5"; the range rejects "f0" and
        // "f16".
        if (n >= 1 && n <= 15 && std::isdigit(static_cast<unsigned char>(k[1]))) {
            return true;
        }
    }
    if (mouseButtonOf(k) >= 0) {
        return true;
    }
    return std::find(std::begin(kNamedKeys), std::end(kNamedKeys), k) != std::end(kNamedKeys);
}

std::string InputSystem::CheckedKey(std::string_view name) const {
    if (IsKnownKey(name)) {
        return lower(name);
    }
    // insert reports true only for a name not seen before, which limits the log to one line per
    // spelling even when a component asks every frame.
    if (warned_.insert(std::string(name)).second) {
        world_.log().Write(fmt::format("Input: unknown key name '{}'", name));
    }
    return {};
}

bool InputSystem::key(std::string_view name) const {
    const auto k = CheckedKey(name);
    // An unknown name arrives here as an empty string, which is no mouse button and is then
    // stopped by the empty test below.
    if (const int b = mouseButtonOf(k); b >= 0) {
        return buttons_[b];
    }
    return !k.empty() && held_.contains(k);
}

bool InputSystem::KeyDown(std::string_view name) const {
    const auto k = CheckedKey(name);
    if (const int b = mouseButtonOf(k); b >= 0) {
        return buttonsDown_[b];
    }
    return !k.empty() && down_.contains(k);
}

void InputSystem::ConsumeKeyDown(std::string_view name) {
    if (const auto k = CheckedKey(name); !k.empty()) {
        // Only the press is taken: the key stays in held_, so key() still reads true and the later
        // release still shows in KeyUp.
        down_.erase(k);
    }
}

bool InputSystem::KeyUp(std::string_view name) const {
    const auto k = CheckedKey(name);
    if (const int b = mouseButtonOf(k); b >= 0) {
        return buttonsUp_[b];
    }
    return !k.empty() && up_.contains(k);
}

bool InputSystem::AnyKeyDown() const {
    return !down_.empty() || std::find(buttonsDown_.begin(), buttonsDown_.end(), true) != buttonsDown_.end();
}

bool InputSystem::MouseButton(int b) const {
    return b >= 0 && b < kMouseButtons && buttons_[b];
}
bool InputSystem::MouseButtonDown(int b) const {
    return b >= 0 && b < kMouseButtons && buttonsDown_[b];
}
bool InputSystem::MouseButtonUp(int b) const {
    return b >= 0 && b < kMouseButtons && buttonsUp_[b];
}

float InputSystem::Axis(std::string_view name) const {
    if (name == "Mouse X") {
        return delta_.x * kMouseAxisScale;
    }
    if (name == "Mouse Y") {
        return delta_.y * kMouseAxisScale;
    }
    auto held = [&](const char* k) { return held_.contains(std::string_view(k)); };
    if (name == "Horizontal") {
        // Each side is a bool, so opposite keys cancel and doubled ones do not add up: d with left
        // gives 1 - 1 = 0, d with right gives 1.
        return static_cast<float>((held("d") || held("right")) - (held("a") || held("left")));
    }
    if (name == "Vertical") {
        return static_cast<float>((held("w") || held("up")) - (held("s") || held("down")));
    }
    // The "axis " prefix keeps axis names apart from key names in the shared warned_ set.
    if (warned_.insert("axis " + std::string(name)).second) {
        world_.log().Write(fmt::format("Input: unknown axis '{}'", name));
    }
    return 0;
}

Touch* InputSystem::FindTouch(int id) {
    for (auto& t : touches_) {
        // Ended touches stay listed until the next FrameStart, so a finger id used again in the
        // same frame must not match the old entry. The pointer returned is valid only until
        // touches_ grows or shrinks.
        if (t.fingerId == id && t.phase != TouchPhase::Ended) {
            return &t;
        }
    }
    return nullptr;
}

void InputSystem::FrameStart() {
    // One-frame state has to go before any event is applied, or a press would show for a second
    // frame. held_, buttons_ and position_ carry over, since they last until an event changes
    // them.
    down_.clear();
    up_.clear();
    buttonsDown_ = {};
    buttonsUp_ = {};
    delta_ = {0.0f, 0.0f};
    pointerEvents_.clear();
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : touches_) {
        // A finger that sends nothing this frame keeps this phase; apply overwrites it when a move
        // or a lift arrives.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0.0f, 0.0f};
    }

    const long frame = world_.time().frameCount;
    const double now = world_.time().realtimeSinceStartup;
    incoming_.clear();
    script_.Poll(frame, now, incoming_);
    for (auto& s : sources_) {
        s->Poll(frame, now, incoming_);
    }
    for (const auto& e : incoming_) {
        apply(e);
        // Runs after apply and also for events that apply turned away, so a recording holds the
        // whole incoming stream.
        if (recorder) {
            recorder(frame, e);
        }
    }
}

void InputSystem::PointerMove(glm::vec2 p, int id) {
    // Adds up over the frame and must come before position_ changes: moves from x 10 to 14 to 20
    // give 4 + 6 = 10.
    delta_ += p - position_;
    position_ = p;
    // Once set, the drag lasts until button 0 goes up or is pressed anew, even if the pointer
    // returns to its start. A press at (0, 0) moved to (3, 4) has length 5 and just qualifies.
    if (buttons_[0] && !dragging_ && glm::length(p - pressPosition_) >= kDragThreshold) {
        dragging_ = true;
    }
    pointerEvents_.push_back({PointerEvent::Type::Move, p, 0, id, true});
}

void InputSystem::FingerStep(PointerEvent::Type type, glm::vec2 p, int id) {
    pointerEvents_.push_back({type, p, 0, id, false});
}

void InputSystem::PointerDown(glm::vec2 p, int b, int id) {
    position_ = p;
    // A press of a button already held moves the pointer but gives no second down step and leaves
    // the drag's start alone.
    if (buttons_[b]) {
        return;
    }
    buttons_[b] = true;
    buttonsDown_[b] = true;
    if (b == 0) {
        pressPosition_ = p;
        dragging_ = false;
    }
    pointerEvents_.push_back({PointerEvent::Type::Down, p, b, id, true});
}

void InputSystem::PointerUp(glm::vec2 p, int b, int id) {
    position_ = p;
    if (!buttons_[b]) {
        return;
    }
    buttons_[b] = false;
    // buttonsDown_ is left as it is, so a click that starts and ends within one frame reads as
    // both down and up, though the button is no longer held.
    buttonsUp_[b] = true;
    if (b == 0) {
        dragging_ = false;
    }
    pointerEvents_.push_back({PointerEvent::Type::Up, p, b, id, true});
}

void InputSystem::apply(const InputEvent& e) {
    using T = InputEvent::Type;
    auto bad = [&](std::string_view what) { world_.log().Write(fmt::format("Input: ignored {}", what)); };
    const bool finite = std::isfinite(e.position.x) && std::isfinite(e.position.y);
    // Key events are let through because their position is not used; elsewhere a NaN would spread
    // into position_ and delta_.
    if (!finite && e.type != T::KeyDown && e.type != T::KeyUp) {
        bad("an event at a position that is not a number");
        return;
    }
    switch (e.type) {
    case T::KeyDown:
    case T::KeyUp: {
        const auto k = CheckedKey(e.key);
        if (k.empty()) {
            return;
        }
        const bool isDown = e.type == T::KeyDown;
        if (const int b = mouseButtonOf(k); b >= 0) {
            // A key event named after a mouse button becomes a real button step at the pointer's
            // current place, so the UI sees it in pointerEvents_ too.
            isDown ? PointerDown(position_, b) : PointerUp(position_, b);
        } else if (isDown && held_.insert(k).second) {
            // Reached only when the key was not held yet, so auto-repeat gives no further presses;
            // likewise a release counts only for a key that was held.
            down_.insert(k);
        } else if (!isDown && held_.erase(k) > 0) {
            up_.insert(k);
        }
        return;
    }
    case T::PointerMove:
        PointerMove(e.position);
        return;
    case T::PointerDown:
    case T::PointerUp:
        if (e.button < 0 || e.button >= kMouseButtons) {
            bad(fmt::format("mouse button {}", e.button));
            return;
        }
        e.type == T::PointerDown ? PointerDown(e.position, e.button) : PointerUp(e.position, e.button);
        return;
    case T::TouchBegan:
        if (FindTouch(e.fingerId)) {
            bad(fmt::format("a second start of finger {}", e.fingerId));
            return;
        }
        touches_.push_back({e.fingerId, e.position, {0.0f, 0.0f}, TouchPhase::Began});
        // The finger that finds no pointer finger takes the role and keeps it until it lifts; the
        // others only produce steps of their own.
        if (pointerFinger_ < 0) {
            pointerFinger_ = e.fingerId;
            PointerDown(e.position, 0, e.fingerId);
        } else {
            FingerStep(PointerEvent::Type::Down, e.position, e.fingerId);
        }
        return;
    case T::TouchMoved:
    case T::TouchEnded: {
        Touch* t = FindTouch(e.fingerId);
        if (!t) {
            bad(fmt::format("finger {}, which is not down", e.fingerId));
            return;
        }
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        if (e.type == T::TouchEnded) {
            t->phase = TouchPhase::Ended;
        } else if (t->phase != TouchPhase::Began) {
            t->phase = TouchPhase::Moved;
        }
        if (e.fingerId == pointerFinger_) {
            if (e.type == T::TouchEnded) {
                PointerUp(e.position, 0, e.fingerId);
                // Cleared only after PointerUp. Fingers still down are not promoted; the next
                // finger to land becomes the pointer.
                pointerFinger_ = -1;
            } else {
                PointerMove(e.position, e.fingerId);
            }
        } else {
            FingerStep(e.type == T::TouchEnded ? PointerEvent::Type::Up : PointerEvent::Type::Move,
                       e.position, e.fingerId);
        }
        return;
    }
    }
}

} // namespace hg::engine

namespace hg::engine {

ServicePlace InputSystem::place() const {
    return ServicePlace::Input;
}

} // namespace hg::engine
