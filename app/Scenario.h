#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace hg::app {

// One line of a scenario file: an action or an expectation.
struct ScenarioStep {
    enum class Kind {
        Wait,         // wait SECONDS
        Tap,          // tap CONTROL_NAME
        TapAt,        // tap-at X Y
        Key,          // key NAME
        Aim,          // aim OBJECT_NAME [within SECONDS]
        Fire,         // fire
        ExpectText,   // expect-text "TEXT" [within SECONDS]
        ExpectScene,  // expect-scene NAME [within SECONDS]
        ExpectPref,   // expect-pref KEY VALUE [within SECONDS]
        ExpectLog,    // expect-log "TEXT" [within SECONDS]
        ExpectStill,  // expect-still TEXT_OBJECT_NAME for SECONDS
        Screenshot,   // screenshot FILE.png
        Background,   // background (the game loses the focus, as a phone sends it to the background)
        Drag,         // drag CONTROL_NAME DX DY SECONDS
        TouchDown,    // touch-down FINGER CONTROL_NAME | touch-down FINGER X Y
        TouchMove,    // touch-move FINGER DX DY SECONDS
        TouchUp,      // touch-up FINGER
        MarkView,     // mark-view
        ExpectTurn,   // expect-turn MIN_DEGREES MAX_DEGREES
        ExpectFov,    // expect-fov DEGREES [within SECONDS]
        ExpectFrozen, // expect-frozen for SECONDS
        ExpectHidden, // expect-hidden OBJECT_NAME for SECONDS
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string name;      // control, key, object, scene or preference key
    std::string text;      // expected text or log line, or the preference value as written
    double value = 0;      // the preference value
    bool integer = false;  // the preference value was written as an integer
    glm::vec2 point{0.0f}; // a screen point, a movement in pixels, or the least and most degrees of a turn
    int finger = 0;
    double seconds = 0; // wait, "within" or "for", or how long a drag takes
    std::string Source() const;
};

// A scenario: its steps in order. Parsed where it enters; every problem is reported with its line.
struct Scenario {
    std::vector<ScenarioStep> steps;
    std::vector<std::string> errors; // "FILE:LINE: what is wrong"

    bool Ok() const { return errors.empty(); }

    static Scenario Parse(std::string_view text, std::string_view origin);
    static Scenario load(const std::string& path);
};

} // namespace hg::app
