#pragma once

#include "app/InputDriver.h"
#include "app/Scenario.h"
#include "app/ScreenshotCapture.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

namespace hg::engine {
class World;
}

namespace hg::app {

// Plays a scenario against the running game, one step after another, between frames. Actions go through
// the input layer; each waits until its input has been applied before the next step starts. Expectations
// are checked after every frame until they hold or their time is up; the first one that does not hold ends
// the scenario. Waits and time limits count the run's real (unscaled) seconds, so they also pass while the
// game is paused.
class ScenarioRunner {
public:
    ScenarioRunner(engine::World& w, Scenario scenario, std::string origin, bool touch = false);
    // The 3D view's share of the resolution in the pictures.
    float viewScale = 1.0f;

    void AfterFrame();

    // What the "background" step does: the run's own reaction to losing the window's focus.
    std::function<void()> onBackground;

    bool done() const { return index_ >= scenario_.steps.size() || Failed(); }
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }

private:
    enum class Outcome { Pending, Held, NotHeld };
    Outcome run(const ScenarioStep& st, double elapsed);
    Outcome Until(bool held, const ScenarioStep& st, double elapsed) const;
    void Fail(const ScenarioStep& st, const std::string& why);

    engine::World& world_;
    Scenario scenario_;
    std::string origin_;
    InputDriver hands_;
    std::size_t index_ = 0;
    bool started_ = false;
    double startedAt_ = 0;
    std::size_t logCursor_ = 0;
    std::string stillText_;
    double frozenAt_ = 0;           // the game clock when an expect-frozen began
    glm::vec2 gestureFrom_{0.0f};   // where a drag or a finger's move began
    bool gestureDown_ = false;      // a drag's press has been queued
    glm::vec3 markedView_{0, 0, 1}; // the view's direction at the last mark-view
    bool viewMarked_ = false;
    std::string failure_;
    std::unique_ptr<ScreenshotCapture> camera_; // opened at the first screenshot step
};

} // namespace hg::app
