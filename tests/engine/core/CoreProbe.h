#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hg::test {

// What the probes saw, in order, as "label.Event".
struct Journal {
    std::vector<std::string> lines;

    void Add(std::string line) { lines.push_back(std::move(line)); }
    // Only the entries whose event is one of `events`.
    std::vector<std::string> of(std::initializer_list<std::string_view> events) const {
        std::vector<std::string> out;
        for (const auto& l : lines) {
            const auto dot = l.rfind('.');
            const std::string_view ev =
                dot == std::string::npos ? std::string_view(l) : std::string_view(l).substr(dot + 1);
            if (std::find(events.begin(), events.end(), ev) != events.end()) {
                out.push_back(l);
            }
        }
        return out;
    }
    int Count(std::string_view line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    void Clear() { lines.clear(); }
};

// Records every lifecycle call; a hook per event lets a test act from inside that call.
class Probe : public engine::Component {
public:
    Probe(Journal& j, std::string l) : journal(&j), label(std::move(l)) {}

    Journal* journal;
    std::string label;
    int value = 0; // a field a builder sets
    std::map<std::string, std::function<void(Probe&)>, std::less<>> hooks;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(std::string_view event) {
        journal->Add(label + "." + std::string(event));
        if (auto it = hooks.find(event); it != hooks.end()) {
            auto hook = it->second; // the hook may replace itself
            hook(*this);
        }
    }
};

// A probe that also runs a routine noting each frame it resumes in.
class TickingProbe final : public Probe {
public:
    using Probe::Probe;
    void Start() override {
        Probe::Start();
        StartRoutine(Tick());
    }
    engine::Routine Tick() {
        for (;;) {
            co_await engine::NextFrame{};
            Note("routine");
        }
    }
};

inline Probe& addProbe(engine::GameObject& g, Journal& j, std::string label) {
    return g.AddComponent<Probe>(j, std::move(label));
}

} // namespace hg::test
