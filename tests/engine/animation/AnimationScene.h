#pragma once

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "support/TestWorld.h"

#include <cmath>
#include <string>

namespace hg::test {

// A wolf with a body and a head below it, on 1/60 s frames.
struct AnimationScene {
    static constexpr double kFrame = 1.0 / 60.0;

    TestWorld world{kFrame};
    engine::GameObject& wolf = world.CreateGameObject("Wolf");
    engine::GameObject& body = world.CreateGameObject("Body", &wolf.transform());
    engine::GameObject& head = world.CreateGameObject("Head", &body.transform());

    // Frames covering `seconds` of real time.
    void run(double seconds) { world.step(static_cast<int>(std::lround(seconds / kFrame))); }
    glm::vec3 HeadOffset() const { return head.transform().localPosition; }
};

// A clip that puts the head `t` units along x at clip time t, so the head shows where the clip is.
inline engine::AnimationClipRef clockClip(std::string name, float length,
                                          engine::WrapMode wrap = engine::WrapMode::Default) {
    return engine::AnimationClip::Make(std::move(name), length, wrap, [](float t, engine::Pose& p) {
        p.move("Head", {t, 0, 0});
    });
}

// A clip that holds the head at one offset.
inline engine::AnimationClipRef holdClip(std::string name, glm::vec3 offset,
                                         engine::WrapMode wrap = engine::WrapMode::Loop,
                                         float length = 1.0f) {
    return engine::AnimationClip::Make(std::move(name), length, wrap,
                                       [offset](float, engine::Pose& p) { p.move("Head", offset); });
}

} // namespace hg::test
