#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace hg::engine {
class GameObject;
}

namespace hg::game {

// What sets one menu animal apart from the others; everything else is MainMenuIdle.
struct MenuIdleKind {
    std::string_view className;
    std::string_view callRoutine;
};

namespace idle {
inline constexpr MenuIdleKind Goat{"MainMenuGoat", "GoatBaaAfterSeconds"};
inline constexpr MenuIdleKind Sheep{"MainMenuSheep", "SheepBaaAfterSeconds"};
inline constexpr MenuIdleKind Stag{"MainMenuStag", "StagSoundAfterSeconds"};
inline constexpr MenuIdleKind Zebra{"MainmenueZebra", "zebraSound"};
inline constexpr MenuIdleKind Cow{"cowMainmenu", "GoatBaaAfterSeconds"};
} // namespace idle

// A tame animal in the menu's background: it walks its closed loop of waypoints for the whole life of the
// scene, playing "walk", and makes its call on the object's audio source every interval (whatever the
// game's sound setting says).
class MainMenuIdle : public engine::Component {
public:
    // Visited in order, then from the first again.
    std::vector<engine::Ref<engine::GameObject>> targets;
    float walkSpeed = 1.5f;
    // Arrival radius around a waypoint.
    float minDistance = 1.0f;

    const MenuIdleKind& kind() const { return kind_; }
    int Waypoint() const { return targetIndex; }

    void Start() override;
    void Update() override;

protected:
    explicit MainMenuIdle(const MenuIdleKind& kind) : kind_(kind) {}

    // The members name their call and its interval themselves.
    virtual const engine::ClipRef& CallSound() const = 0;
    virtual float CallInterval() const = 0;

private:
    engine::Routine CallAfterSeconds(float seconds);
    template <class T> T* Own(const char* what);
    void SayOnce(const char* what, const char* consequence);

    const MenuIdleKind& kind_;
    // Declared; no step reads or writes it.
    engine::AnimationClipRef currAnim;
    int targetIndex = 0;
    float localSpeed = 0.0f;
    std::vector<std::string> missingLogged;
};

class MainMenuGoat final : public MainMenuIdle {
public:
    engine::ClipRef goatSound;
    float baaAfterSeconds = 12.0f;

    MainMenuGoat() : MainMenuIdle(idle::Goat) {}

protected:
    const engine::ClipRef& CallSound() const override { return goatSound; }
    float CallInterval() const override { return baaAfterSeconds; }
};

class MainMenuSheep final : public MainMenuIdle {
public:
    engine::ClipRef sheepSound;
    float baaAfterSeconds = 12.0f;

    MainMenuSheep() : MainMenuIdle(idle::Sheep) {}

protected:
    const engine::ClipRef& CallSound() const override { return sheepSound; }
    float CallInterval() const override { return baaAfterSeconds; }
};

class MainMenuStag final : public MainMenuIdle {
public:
    engine::ClipRef stagSound;
    float soundAfterSeconds = 12.0f;

    MainMenuStag() : MainMenuIdle(idle::Stag) {}

protected:
    const engine::ClipRef& CallSound() const override { return stagSound; }
    float CallInterval() const override { return soundAfterSeconds; }
};

class MainmenueZebra final : public MainMenuIdle {
public:
    engine::ClipRef zebraaSound;
    float baaAfterSeconds = 12.0f;

    MainmenueZebra() : MainMenuIdle(idle::Zebra) {}

protected:
    const engine::ClipRef& CallSound() const override { return zebraaSound; }
    float CallInterval() const override { return baaAfterSeconds; }
};

// The cow's call field keeps the goat's name.
class cowMainmenu final : public MainMenuIdle {
public:
    engine::ClipRef goatSound;
    float baaAfterSeconds = 12.0f;

    cowMainmenu() : MainMenuIdle(idle::Cow) {}

protected:
    const engine::ClipRef& CallSound() const override { return goatSound; }
    float CallInterval() const override { return baaAfterSeconds; }
};

} // namespace hg::game
