/*
 * Plays a parsed scenario against the running world, a frame at a time. AfterFrame is the driver:
 * it takes the current step, notes its starting state once, and calls run() each frame until the
 * step holds, fails or has to wait. Steps that hold at once follow one another in the same frame,
 * unless the simulated hands are still busy. The members that describe the step in progress, such
 * as its start time, the gesture's origin and the remembered text, belong to the current step
 * only, while the marked view and the log cursor carry over to later ones.
 */
#include "app/ScenarioRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PrefsService.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <climits>
#include <cmath>

namespace hg::app {

namespace {

using Kind = ScenarioStep::Kind;

// The sights count as on an object within this angle.
constexpr float kAimTolerance = 0.3f;
// The look control's finest steps come to about this much; a tighter tolerance might never be met.
constexpr float kFinestAim = 0.12f;

// A collider's centre is preferred because an object's own position may lie at its edge, for
// example at its feet; without an enabled collider the position has to do.
glm::vec3 aimPointOf(engine::GameObject& g) {
    if (auto* c = g.GetComponent<engine::Collider>(); c && c->enabled()) {
        return c->bounds().center;
    }
    return g.transform().position();
}

// Within kAimTolerance, and close enough that the line of sight is well inside the object's box: a small
// animal far off is narrower than the plain tolerance.
float aimToleranceFor(engine::GameObject& g, const engine::Camera* eye) {
    auto* c = g.GetComponent<engine::Collider>();
    if (!c || !c->enabled() || !eye) {
        return kAimTolerance;
    }
    const glm::vec3 e = c->bounds().extents;
    // The floor of 1 keeps the division below from blowing up when the camera is at or inside the
    // object.
    const float distance = std::max(glm::distance(eye->transform().position(), c->bounds().center), 1.0f);
    // Takes 60% of the smallest half-size as the allowed miss. With 0.5 at distance 100 that is
    // atan(0.3 / 100), about 0.17 degrees; at 50 it would be 0.34 and is cut to 0.3, at 200 it
    // would be 0.09 and is raised to 0.12.
    const float inside = glm::degrees(std::atan(0.6f * std::min({e.x, e.y, e.z}) / distance));
    return std::clamp(inside, kFinestAim, kAimTolerance);
}

// A plain, case-sensitive substring search: "10" is also found in "100".
bool anyTextHolds(engine::World& w, const std::string& needle) {
    for (auto* t : w.FindObjectsOfType<engine::Text>()) {
        if (t->text.find(needle) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Where the player's look points, against the rig that carries the view (the circling helicopter turns the
// view too, without the player).
glm::vec3 lookDirection(const engine::Camera& cam) {
    // Unit length matters: expect-turn takes the dot product of two of these as a cosine.
    return glm::normalize(cam.transform().localRotation * glm::vec3(0.0f, 0.0f, 1.0f));
}

// When several text objects share the name, the first one found is used.
engine::Text* textNamed(engine::World& w, const std::string& name) {
    for (auto* t : w.FindObjectsOfType<engine::Text>()) {
        if (t->gameObject().name == name) {
            return t;
        }
    }
    return nullptr;
}

} // namespace

ScenarioRunner::ScenarioRunner(engine::World& w, Scenario scenario, std::string origin, bool touch)
    : world_(w), scenario_(std::move(scenario)), origin_(std::move(origin)), hands_(w, touch) {}

// Keeps the message and writes it to the world's log. It does not stop anything itself: AfterFrame
// sees the failure after run() and returns without moving to the next step.
void ScenarioRunner::Fail(const ScenarioStep& st, const std::string& why) {
    failure_ = fmt::format("scenario {}:{}: {}", origin_, st.line, why);
    world_.log().Write(failure_);
}

// The condition is looked at before the clock, so one that comes true on the very last frame still
// counts. The small slack absorbs rounding: 0.3 - 0.1 comes out just under 0.2 in doubles and
// would cost another frame. With 0 seconds there is one look and no waiting.
ScenarioRunner::Outcome ScenarioRunner::Until(bool held, const ScenarioStep& st, double elapsed) const {
    if (held) {
        return Outcome::Held;
    }
    return elapsed + 1e-9 >= st.seconds ? Outcome::NotHeld : Outcome::Pending;
}

void ScenarioRunner::AfterFrame() {
    while (!done()) {
        // A tap or key press may still be going on after its step was counted as held. The next
        // step waits here before its clock starts, so it loses none of its time.
        if (hands_.Busy()) {
            return;
        }
        const ScenarioStep& st = scenario_.steps[index_];
        // Time limits run on the unscaled clock. On the game clock, expect-frozen could never
        // finish, because it demands that this clock stands still.
        const double now = world_.time().unscaledTime;
        // Done once per step, before its first run(), which then sees an elapsed time of 0.
        // Clearing gestureDown_ makes a new drag or touch-move take a fresh origin.
        if (!started_) {
            started_ = true;
            startedAt_ = now;
            gestureDown_ = false;
            if (st.kind == Kind::ExpectFrozen) {
                frozenAt_ = world_.time().time;
            }
            if (st.kind == Kind::ExpectStill) {
                engine::Text* t = textNamed(world_, st.name);
                if (!t) {
                    Fail(st, fmt::format("no active text object named '{}'", st.name));
                    return;
                }
                // A copy, since the object's text may change in place and is compared with this on
                // the later frames.
                stillText_ = t->text;
            }
        }
        const Outcome o = run(st, now - startedAt_);
        if (Failed()) {
            return;
        }
        if (o == Outcome::Pending) {
            return;
        }
        if (o == Outcome::NotHeld) {
            // run() has said why.
            return;
        }
        // Moving on clears started_, so the next turn of the loop sets up the following step,
        // often within this same frame.
        ++index_;
        started_ = false;
    }
}

// Called again each frame while it returns Pending, so each case must bear being repeated. A case
// that ends in NotHeld has to go through notHeld, which records the reason; AfterFrame adds none.
ScenarioRunner::Outcome ScenarioRunner::run(const ScenarioStep& st, double elapsed) {
    auto notHeld = [&](const std::string& why) {
        Fail(st, why);
        return Outcome::NotHeld;
    };
    switch (st.kind) {
    case Kind::Wait:
        return elapsed + 1e-9 >= st.seconds ? Outcome::Held : Outcome::Pending;
    case Kind::Screenshot:
        // Made at the first screenshot and kept for the following ones.
        if (!camera_) {
            camera_ = std::make_unique<ScreenshotCapture>(1280, 720, viewScale);
        }
        // A picture that cannot be taken (no offscreen GL) is logged; the scenario goes on.
        camera_->Write(world_, st.name);
        return Outcome::Held;
    case Kind::Tap:
        // Held means that the tap was started, not that it is over; the Busy() check in AfterFrame
        // holds back the next step. A missing control fails at once, so a scenario has to wait for
        // it beforehand.
        if (!hands_.TapControl(st.name)) {
            return notHeld(fmt::format("no active control named '{}' to tap", st.name));
        }
        return Outcome::Held;
    case Kind::TapAt:
        hands_.TapAt(st.point);
        return Outcome::Held;
    case Kind::Key:
        hands_.PressKey(st.name);
        return Outcome::Held;
    case Kind::Background:
        // The callback is optional; without one the step holds and does nothing.
        if (onBackground) {
            onBackground();
        }
        return Outcome::Held;
    case Kind::Fire: {
        engine::Button* fire = hands_.FindButton({"fire", "shoot"});
        if (!fire) {
            return notHeld("no fire button on screen");
        }
        hands_.TapSelectable(*fire);
        return Outcome::Held;
    }
    case Kind::Aim: {
        // Looked up afresh each frame, so the aim follows a moving object, and one that goes away
        // fails the step rather than leaving a stale pointer.
        engine::GameObject* g = world_.Find(st.name);
        if (!g) {
            return notHeld(fmt::format("no active object named '{}' to aim at", st.name));
        }
        const glm::vec3 at = aimPointOf(*g);
        // Tested before the time limit, so arriving on the last frame is a success. Both this exit
        // and the timeout release the look, so that it does not go on into the next step.
        if (hands_.AngleTo(at) <= aimToleranceFor(*g, hands_.ViewCamera())) {
            hands_.ReleaseLook();
            return Outcome::Held;
        }
        if (elapsed + 1e-9 >= st.seconds) {
            hands_.ReleaseLook();
            return notHeld(fmt::format("the view did not come onto '{}' within {} s ({:.1f} degrees off)",
                                       st.name, st.seconds, hands_.AngleTo(at)));
        }
        hands_.LookToward(at);
        return Outcome::Pending;
    }
    case Kind::ExpectText: {
        // Held and Pending are passed on as they are; only NotHeld needs a message. The other
        // expectations with a time limit follow the same pattern.
        const Outcome o = Until(anyTextHolds(world_, st.text), st, elapsed);
        if (o == Outcome::NotHeld) {
            return notHeld(fmt::format("expected a text showing \"{}\" within {} s", st.text, st.seconds));
        }
        return o;
    }
    case Kind::ExpectScene: {
        const std::string& active = world_.scenes().ActiveSceneName();
        const Outcome o = Until(active == st.name, st, elapsed);
        if (o == Outcome::NotHeld) {
            return notHeld(fmt::format("expected the scene '{}' within {} s, the scene is '{}'", st.name,
                                       st.seconds, active));
        }
        return o;
    }
    case Kind::ExpectPref: {
        auto& prefs = world_.service<engine::PrefsService>().store();
        bool held = false;
        std::string seen = "nothing";
        if (prefs.hasKey(st.name)) {
            // An int key reads back its default as a float and the other way round.
            const int asInt = prefs.getInt(st.name, INT32_MIN);
            const float asFloat = prefs.getFloat(st.name, NAN);
            // Getting something other than the default back means that the key holds an int. An
            // int matches only a value written as an integer, so "3.0" does not match a stored 3,
            // whereas a stored float of 3 matches either spelling.
            if (asInt != INT32_MIN) {
                seen = std::to_string(asInt);
                held = st.integer && asInt == static_cast<int>(st.value);
            } else {
                seen = fmt::format("{}", asFloat);
                // The margin grows with the value above 1 and is fixed below it: 0.00025 for 250,
                // but 0.000001 for 0.5.
                held = std::abs(asFloat - static_cast<float>(st.value)) <=
                       1e-6f * std::max(1.0f, std::abs(asFloat));
            }
        }
        const Outcome o = Until(held, st, elapsed);
        if (o == Outcome::NotHeld) {
            return notHeld(fmt::format("expected the preference '{}' = {} within {} s, it holds {}", st.name,
                                       st.text, st.seconds, seen));
        }
        return o;
    }
    case Kind::ExpectLog: {
        // The cursor counts every line written; the log keeps only the newest, so lines it dropped unread
        // are passed over.
        const auto& log = world_.log();
        const std::size_t first = log.Written() - log.lines().size();
        for (std::size_t n = std::max(logCursor_, first); n < log.Written(); ++n) {
            if (log.lines()[n - first].find(st.text) != std::string::npos) {
                // Stepping past the match means that a second expect-log with the same text needs
                // a newer line, and that expectations must come in the order of the log. A miss
                // leaves the cursor alone, so the same lines are still there for the next look.
                logCursor_ = n + 1;
                return Outcome::Held;
            }
        }
        const Outcome o = Until(false, st, elapsed);
        if (o == Outcome::NotHeld) {
            return notHeld(fmt::format("expected a log line with \"{}\" within {} s", st.text, st.seconds));
        }
        return o;
    }
    case Kind::Drag: {
        // The primary pointer: pressed on the control, moved evenly over the time, released.
        std::string why;
        // The first call only presses, and the moving starts on a later frame. Even a drag of 0
        // seconds therefore has its press and its release in different frames.
        if (!gestureDown_) {
            engine::Selectable* s = hands_.FindControl(st.name);
            if (!s) {
                return notHeld(fmt::format("no active control named '{}' to drag", st.name));
            }
            gestureFrom_ = s->gameObject().GetComponent<engine::RectTransform>()->ScreenRect().Center();
            gestureDown_ = true;
            if (!hands_.FingerDown(0, gestureFrom_, why)) {
                return notHeld(why);
            }
            return Outcome::Pending;
        }
        // The share of the movement done so far, capped at 1. A drag of 200 pixels over 2 seconds
        // is at 0.25 after half a second, or 50 pixels from the origin. Measuring from the origin
        // rather than the last position keeps errors from adding up, and the last move lands on
        // the full distance.
        const float t = st.seconds > 0 ? static_cast<float>(std::min(1.0, elapsed / st.seconds)) : 1.0f;
        hands_.FingerMoveTo(0, gestureFrom_ + st.point * t, why);
        if (t < 1.0f) {
            return Outcome::Pending;
        }
        hands_.FingerUp(0, why);
        return Outcome::Held;
    }
    case Kind::TouchDown: {
        glm::vec2 at = st.point;
        // A name stands for the centre of that control, otherwise the written point is used. The
        // finger is not lifted here; that is left to touch-up.
        if (!st.name.empty()) {
            engine::Selectable* s = hands_.FindControl(st.name);
            if (!s) {
                return notHeld(fmt::format("no active control named '{}' to put a finger on", st.name));
            }
            at = s->gameObject().GetComponent<engine::RectTransform>()->ScreenRect().Center();
        }
        std::string why;
        return hands_.FingerDown(st.finger, at, why) ? Outcome::Held : notHeld(why);
    }
    case Kind::TouchMove: {
        std::string why;
        // No press here: the movement starts from where the finger is now, so several touch-move
        // steps can be chained. With 0 seconds the whole distance is covered in this first call.
        if (!gestureDown_) {
            gestureFrom_ = hands_.FingerAt(st.finger);
            gestureDown_ = true;
        }
        const float t = st.seconds > 0 ? static_cast<float>(std::min(1.0, elapsed / st.seconds)) : 1.0f;
        if (!hands_.FingerMoveTo(st.finger, gestureFrom_ + st.point * t, why)) {
            return notHeld(why);
        }
        return t < 1.0f ? Outcome::Pending : Outcome::Held;
    }
    case Kind::TouchUp: {
        std::string why;
        return hands_.FingerUp(st.finger, why) ? Outcome::Held : notHeld(why);
    }
    case Kind::MarkView: {
        engine::Camera* cam = hands_.ViewCamera();
        if (!cam) {
            return notHeld("no view camera to mark");
        }
        // Stays until the next mark-view, so several expect-turn steps can measure from the same
        // mark.
        markedView_ = lookDirection(*cam);
        viewMarked_ = true;
        return Outcome::Held;
    }
    case Kind::ExpectTurn: {
        engine::Camera* cam = hands_.ViewCamera();
        if (!viewMarked_ || !cam) {
            return notHeld("expect-turn needs a mark-view before it and a view camera");
        }
        const float c = glm::dot(markedView_, lookDirection(*cam));
        // Rounding can push the dot product slightly beyond 1, where acos gives NaN, hence the
        // clamp. The angle has no direction and ends at 180 degrees: a turn of 270 reads as 90.
        const float turned = glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
        // Judged once, without waiting, so a turn still under way is measured as it stands. The
        // bounds are widened by a thousandth of a degree for rounding.
        if (turned + 1e-3f < st.point.x || turned - 1e-3f > st.point.y) {
            return notHeld(fmt::format("expected the view to have turned {}..{} degrees since mark-view, it "
                                       "turned {:.2f}",
                                       st.point.x, st.point.y, turned));
        }
        return Outcome::Held;
    }
    case Kind::ExpectFov: {
        engine::Camera* cam = hands_.ViewCamera();
        const float fov = cam ? cam->fieldOfView : 0.0f;
        // Anything from 59 to 61 passes for 60. Without a view camera it cannot hold, and the
        // message then shows 0.
        const Outcome o = Until(cam && std::abs(fov - static_cast<float>(st.value)) <= 1.0f, st, elapsed);
        if (o == Outcome::NotHeld) {
            return notHeld(fmt::format("expected the view's field of view within a degree of {} within {} s, "
                                       "it is {:.2f}",
                                       st.value, st.seconds, fov));
        }
        return o;
    }
    case Kind::ExpectFrozen: {
        const double now = world_.time().time;
        // An exact comparison is right here, since a stopped clock returns the very same number.
        // frozenAt_ was taken when the step began.
        if (now != frozenAt_) {
            return notHeld(fmt::format("the game clock moved from {:.4f} to {:.4f} s", frozenAt_, now));
        }
        return elapsed + 1e-9 >= st.seconds ? Outcome::Held : Outcome::Pending;
    }
    case Kind::ExpectHidden: {
        // One sighting on any frame fails the step at once; it holds only after the full time has
        // gone by without one.
        if (world_.Find(st.name)) {
            return notHeld(fmt::format("'{}' showed", st.name));
        }
        return elapsed + 1e-9 >= st.seconds ? Outcome::Held : Outcome::Pending;
    }
    case Kind::ExpectStill: {
        engine::Text* t = textNamed(world_, st.name);
        if (!t) {
            return notHeld(fmt::format("the text object '{}' went away", st.name));
        }
        // Compared on every frame, not just at the end, so a change that is later undone is still
        // caught if a frame ends with it showing.
        if (t->text != stillText_) {
            return notHeld(
                fmt::format("the text '{}' changed from \"{}\" to \"{}\"", st.name, stillText_, t->text));
        }
        return elapsed + 1e-9 >= st.seconds ? Outcome::Held : Outcome::Pending;
    }
    }
    // Every Kind returns from within the switch; this line is there for the paths the language
    // still allows past it.
    return Outcome::Held;
}

} // namespace hg::app
