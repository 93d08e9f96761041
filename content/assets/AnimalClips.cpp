/*
 * Makes the animals' animation clips in code: each clip is a function that turns a time into
 * rotations and offsets for named parts such as Head, LegFL and Model. The makers share one cache,
 * so asking again with the same arguments returns the clip made before. The reared clips also
 * share one posing helper, so they join without a jump when given the same pivotBack. Lengths are
 * divided by and must be above zero.
 */
#include "content/assets/AnimalClips.h"

#include <fmt/format.h>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

namespace hg::content {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// The key must carry the clip's kind and each argument its pose function uses; leave one out and
// two different clips would share an entry, the first one made winning.
engine::AnimationClipRef cached(const std::string& key,
                                const std::function<engine::AnimationClipRef()>& make) {
    static std::map<std::string, engine::AnimationClipRef> made;
    if (auto it = made.find(key); it != made.end()) {
        return it->second;
    }
    auto clip = make();
    made.emplace(key, clip);
    return clip;
}

} // namespace

engine::AnimationClipRef makeWalkClip(const char* name, float length, float swingDegrees) {
    return cached(fmt::format("{}/{}/{}", name, length, swingDegrees), [=] {
        return engine::AnimationClip::Make(name, length, engine::WrapMode::Loop,
                                           [=](float t, engine::Pose& pose) {
                                               // One full sine per clip, so the loop starts and
                                               // ends at zero without a jerk. Diagonal legs swing
                                               // together, the other pair opposite. With length 1.2
                                               // and swing 22, t = 0.3 gives s = 22 and a head nod
                                               // of 3.3 degrees.
                                               const float s = swingDegrees * std::sin(kTau * t / length);
                                               pose.rotate("LegFL", {s, 0, 0});
                                               pose.rotate("LegBR", {s, 0, 0});
                                               pose.rotate("LegFR", {-s, 0, 0});
                                               pose.rotate("LegBL", {-s, 0, 0});
                                               pose.rotate("Head", {0.15f * s, 0, 0});
                                           });
    });
}

engine::AnimationClipRef makeIdleClip(const char* name) {
    return cached(fmt::format("{}/idle", name), [=] {
        return engine::AnimationClip::Make(
            name, 4.0f, engine::WrapMode::Loop, [](float t, engine::Pose& pose) {
                pose.rotate("Head", {10.0f, 25.0f * std::sin(kTau * t / 4.0f), 0});
            });
    });
}

engine::AnimationClipRef makeAttackClip(const char* name) {
    return cached(fmt::format("{}/attack", name), [=] {
        return engine::AnimationClip::Make(name, 0.6f, engine::WrapMode::Loop,
                                           [](float t, engine::Pose& pose) {
                                               // Cutting off the sine's negative half gives one
                                               // lunge from 0 to 0.3 s, strongest at 0.15 s, then a
                                               // rest until 0.6 s.
                                               const float lunge = std::max(0.0f, std::sin(kTau * t / 0.6f));
                                               pose.rotate("Head", {35.0f * lunge, 0, 0});
                                               pose.move("Model", {0, 0, 0.2f * lunge});
                                               pose.rotate("LegFL", {-20.0f * lunge, 0, 0});
                                               pose.rotate("LegFR", {-20.0f * lunge, 0, 0});
                                           });
    });
}

engine::AnimationClipRef makeRoarClip(const char* name, float length) {
    return cached(fmt::format("{}/roar/{}", name, length), [=] {
        return engine::AnimationClip::Make(
            name, length, engine::WrapMode::Default, [=](float t, engine::Pose& pose) {
                // Up over a fifth of the clip, held, down over the last fifth.
                const float u = std::min({1.0f, t / (0.2f * length), (length - t) / (0.2f * length)});
                // The max keeps the head from tipping the other way if t runs past the end. In a
                // 4.5 s clip each ramp lasts 0.9 s, so t = 0.45 gives u = 0.5 and -20 degrees.
                pose.rotate("Head", {-40.0f * std::max(0.0f, u), 0, 0});
            });
    });
}

engine::AnimationClipRef makeDieClip(const char* name, float length) {
    return cached(fmt::format("{}/die/{}", name, length), [=] {
        return engine::AnimationClip::Make(name, length, engine::WrapMode::ClampForever,
                                           [=](float t, engine::Pose& pose) {
                                               // The fall is over at 60% of the clip. Squaring u
                                               // below makes the roll speed up: with length 1.5, t
                                               // = 0.45 gives u = 0.5, and the body has rolled only
                                               // 22.5 of its 90 degrees.
                                               const float u = std::min(1.0f, t / (0.6f * length));
                                               pose.rotate("Model", {0, 0, 90.0f * u * u});
                                               pose.rotate("Head", {20.0f * u, 0, 0});
                                           });
    });
}

namespace {

constexpr float kRearDegrees = -50.0f;
constexpr float kRearSeconds = 1.2f;

// The body pitched up by `u` (0 on all fours, 1 fully reared) about the hind feet, forelegs reaching out.
void rear(engine::Pose& pose, float u, float pivotBack) {
    // At u = 1 and pivotBack = 1 the offset below is about 0.77 up and 0.36 back, which returns
    // the feet to z = -1 after the turn.
    const float a = glm::radians(kRearDegrees * u);
    // Keep the hind feet where they stand: the offset that turns the pitch about the origin into one about
    // them.
    pose.move("Model", {0.0f, -pivotBack * std::sin(a), -pivotBack + pivotBack * std::cos(a)});
    pose.rotate("Model", {kRearDegrees * u, 0, 0});
    pose.rotate("LegFL", {-45.0f * u, 0, 0});
    pose.rotate("LegFR", {-45.0f * u, 0, 0});
    // Turned against the body by the same angle, so the hind legs stay upright.
    pose.rotate("LegBL", {-kRearDegrees * u, 0, 0});
    pose.rotate("LegBR", {-kRearDegrees * u, 0, 0});
}

float ease(float t) {
    // Timed by kRearSeconds, not by the clip: a longer clip holds its end pose, and one shorter
    // than 1.2 s would stop part way. The curve starts and ends gently: t = 0.3 gives 0.16, t =
    // 0.6 gives 0.5.
    const float u = std::clamp(t / kRearSeconds, 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}

} // namespace

engine::AnimationClipRef makeRearUpClip(const char* name, float length, float pivotBack) {
    return cached(fmt::format("{}/rearUp/{}/{}", name, length, pivotBack), [=] {
        return engine::AnimationClip::Make(
            name, length, engine::WrapMode::Once,
            [=](float t, engine::Pose& pose) { rear(pose, ease(t), pivotBack); });
    });
}

engine::AnimationClipRef makeRearDownClip(const char* name, float length, float pivotBack) {
    return cached(fmt::format("{}/rearDown/{}/{}", name, length, pivotBack), [=] {
        return engine::AnimationClip::Make(
            name, length, engine::WrapMode::Once,
            [=](float t, engine::Pose& pose) { rear(pose, 1.0f - ease(t), pivotBack); });
    });
}

engine::AnimationClipRef makeRearedRoarClip(const char* name, float length, float pivotBack) {
    return cached(fmt::format("{}/rearedRoar/{}/{}", name, length, pivotBack), [=] {
        return engine::AnimationClip::Make(
            name, length, engine::WrapMode::Loop, [=](float t, engine::Pose& pose) {
                rear(pose, 1.0f, pivotBack);
                const float u = std::min({1.0f, t / (0.2f * length), (length - t) / (0.2f * length)});
                pose.rotate("Head", {-45.0f * std::max(0.0f, u), 0, 0});
            });
    });
}

engine::AnimationClipRef makeRearedBiteClip(const char* name, float pivotBack) {
    constexpr float kLength = 0.8f;
    return cached(fmt::format("{}/rearedBite/{}", name, pivotBack), [=] {
        return engine::AnimationClip::Make(
            name, kLength, engine::WrapMode::Loop, [=](float t, engine::Pose& pose) {
                rear(pose, 1.0f, pivotBack);
                const float lunge = std::max(0.0f, std::sin(kTau * t / kLength));
                pose.rotate("Head", {40.0f * lunge, 0, 0});
                // The paws strike in turn: left with the head in the first half, peaking at 0.2 s,
                // right in the second, peaking at 0.6 s. Each angle goes from the reared -45
                // degrees to -10.
                pose.rotate("LegFL", {-45.0f + 35.0f * lunge, 0, 0});
                pose.rotate("LegFR", {-45.0f + 35.0f * std::max(0.0f, -std::sin(kTau * t / kLength)), 0, 0});
            });
    });
}

} // namespace hg::content
