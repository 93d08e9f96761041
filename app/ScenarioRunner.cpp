#include "app/ScenarioRunner.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PrefsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace hg::app {

namespace {

using Kind = ScenarioStep::Kind;

// The sights count as on an object within this angle.
constexpr float kAimTolerance = 0.3f;

glm::vec3 aimPointOf(engine::GameObject& g) {
    if (auto* c = g.GetComponent<engine::Collider>(); c && c->enabled()) {
        return c->bounds().center;
    }
    return g.transform().position();
}

bool anyTextHolds(engine::World& w, const std::string& needle) {
    for (auto* t : w.FindObjectsOfType<engine::Text>()) {
        if (t->text.find(needle) != std::string::npos) {
            return true;
        }
    }
    return false;
}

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

void ScenarioRunner::fail(const ScenarioStep& st, const std::string& why) {
    failure_ = fmt::format("scenario {}:{}: {}", origin_, st.line, why);
    world_.log().write(failure_);
}

ScenarioRunner::Outcome ScenarioRunner::until(bool held, const ScenarioStep& st, double elapsed) const {
    if (held) {
        return Outcome::Held;
    }
    return elapsed + 1e-9 >= st.seconds ? Outcome::NotHeld : Outcome::Pending;
}

void ScenarioRunner::afterFrame() {
    while (!done()) {
        if (hands_.busy()) {
            return;
        }
        const ScenarioStep& st = scenario_.steps[index_];
        const double now = world_.time().unscaledTime;
        if (!started_) {
            started_ = true;
            startedAt_ = now;
            if (st.kind == Kind::ExpectStill) {
                engine::Text* t = textNamed(world_, st.name);
                if (!t) {
                    fail(st, fmt::format("no active text object named '{}'", st.name));
                    return;
                }
                stillText_ = t->text;
            }
        }
        const Outcome o = run(st, now - startedAt_);
        if (failed()) {
            return;
        }
        if (o == Outcome::Pending) {
            return;
        }
        if (o == Outcome::NotHeld) {
            // run() has said why.
            return;
        }
        ++index_;
        started_ = false;
    }
}

ScenarioRunner::Outcome ScenarioRunner::run(const ScenarioStep& st, double elapsed) {
    auto notHeld = [&](const std::string& why) {
        fail(st, why);
        return Outcome::NotHeld;
    };
    switch (st.kind) {
    case Kind::Wait:
        return elapsed + 1e-9 >= st.seconds ? Outcome::Held : Outcome::Pending;
    case Kind::Screenshot:
        if (!camera_) {
            camera_ = std::make_unique<ScreenshotCapture>();
        }
        // A picture that cannot be taken (no offscreen GL) is logged; the scenario goes on.
        camera_->write(world_, st.name);
        return Outcome::Held;
    case Kind::Tap:
        if (!hands_.tapControl(st.name)) {
            return notHeld(fmt::format("no active control named '{}' to tap", st.name));
        }
        return Outcome::Held;
    case Kind::TapAt:
        hands_.tapAt(st.point);
        return Outcome::Held;
    case Kind::Key:
        hands_.pressKey(st.name);
        return Outcome::Held;
    case Kind::Background:
        if (onBackground) {
            onBackground();
        }
        return Outcome::Held;
    case Kind::Fire: {
        engine::Button* fire = hands_.findButton({"fire", "shoot"});
        if (!fire) {
            return notHeld("no fire button on screen");
        }
        hands_.tapSelectable(*fire);
        return Outcome::Held;
    }
    case Kind::Aim: {
        engine::GameObject* g = world_.Find(st.name);
        if (!g) {
            return notHeld(fmt::format("no active object named '{}' to aim at", st.name));
        }
        const glm::vec3 at = aimPointOf(*g);
        if (hands_.angleTo(at) <= kAimTolerance) {
            hands_.releaseLook();
            return Outcome::Held;
        }
        if (elapsed + 1e-9 >= st.seconds) {
            hands_.releaseLook();
            return notHeld(fmt::format("the view did not come onto '{}' within {} s ({:.1f} degrees off)",
                                       st.name, st.seconds, hands_.angleTo(at)));
        }
        hands_.lookToward(at);
        return Outcome::Pending;
    }
    case Kind::ExpectText: {
        const Outcome o = until(anyTextHolds(world_, st.text), st, elapsed);
        if (o == Outcome::NotHeld) {
            return notHeld(fmt::format("expected a text showing \"{}\" within {} s", st.text, st.seconds));
        }
        return o;
    }
    case Kind::ExpectScene: {
        const std::string& active = world_.scenes().activeSceneName();
        const Outcome o = until(active == st.name, st, elapsed);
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
            if (asInt != INT32_MIN) {
                seen = std::to_string(asInt);
                held = st.integer && asInt == static_cast<int>(st.value);
            } else {
                seen = fmt::format("{}", asFloat);
                held = std::abs(asFloat - static_cast<float>(st.value)) <=
                       1e-6f * std::max(1.0f, std::abs(asFloat));
            }
        }
        const Outcome o = until(held, st, elapsed);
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
        const std::size_t first = log.written() - log.lines().size();
        for (std::size_t n = std::max(logCursor_, first); n < log.written(); ++n) {
            if (log.lines()[n - first].find(st.text) != std::string::npos) {
                logCursor_ = n + 1;
                return Outcome::Held;
            }
        }
        const Outcome o = until(false, st, elapsed);
        if (o == Outcome::NotHeld) {
            return notHeld(fmt::format("expected a log line with \"{}\" within {} s", st.text, st.seconds));
        }
        return o;
    }
    case Kind::ExpectStill: {
        engine::Text* t = textNamed(world_, st.name);
        if (!t) {
            return notHeld(fmt::format("the text object '{}' went away", st.name));
        }
        if (t->text != stillText_) {
            return notHeld(
                fmt::format("the text '{}' changed from \"{}\" to \"{}\"", st.name, stillText_, t->text));
        }
        return elapsed + 1e-9 >= st.seconds ? Outcome::Held : Outcome::Pending;
    }
    }
    return Outcome::Held;
}

} // namespace hg::app
